#pragma once
// Every way the program ends goes through here: the logic throws a ProgramEnd,
// and only main() turns it into an exit code. Tests catch it instead.

#include <string>

inline constexpr int kExitEsc = 0;
inline constexpr int kExitGraphicsError = 1;
inline constexpr int kExitBadNumber = 106;
inline constexpr int kExitBreak = 255;

struct ProgramEnd {
  int exitCode = 0;
  int runtimeError = 0;  // the run-time stop's error number, 0 for the other ends
};

[[noreturn]] void EndProgram(int exitCode);
[[noreturn]] void RuntimeStop(int errorNumber);

// The line a run-time stop writes to standard output, "" for other ends:
// "Runtime error 106 at 0001:0000.\n". The location is fixed: 0001 names the
// number input, 0000 its token check, the only place a run-time stop comes from.
std::string RuntimeStopLine(const ProgramEnd& end);
