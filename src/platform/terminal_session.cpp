// Placeholder until the terminal layer lands: refuses to run.
#include "platform/terminal_session.h"

#include <cstdio>

int RunInTerminal(ConsoleProgram) {
  std::fputs("graphroute: the terminal layer is not built yet\n", stderr);
  return 2;
}
