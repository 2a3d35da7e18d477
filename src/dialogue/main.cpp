#include <cstdlib>

#include "dialogue/command_line.h"
#include "dialogue/program_flow.h"
#include "platform/terminal/terminal_session.h"

int main(int argc, char* argv[]) {
  if (const auto answered = AnswerCommandLine(argc, argv)) return *answered;
  if (const auto refused = RefuseUnusableTerminal(std::getenv("TERM"))) return *refused;
  return RunInTerminal(RunProgram);
}
