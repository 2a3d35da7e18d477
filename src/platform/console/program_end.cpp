/*
 * Ends the program by exception, so the stack unwinds up to the catcher; a run-time stop's error
 * number doubles as exit code.
 */
#include "platform/console/program_end.h"

#include <cstdio>

void EndProgram(int exitCode) {
  throw ProgramEnd{exitCode, 0};
}

void RuntimeStop(int errorNumber) {
  throw ProgramEnd{errorNumber, errorNumber};
}

std::string RuntimeStopLine(const ProgramEnd& end) {
  if (end.runtimeError == 0) return "";
  char line[64];
  std::snprintf(line, sizeof line, "Runtime error %03d at 0001:0000.\n", end.runtimeError);
  return line;
}
