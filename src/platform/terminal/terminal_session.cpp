#include "platform/terminal/terminal_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "platform/console/program_end.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/console/text_console.h"
#include "platform/terminal/tty_io.h"

namespace {

constexpr int kExitNoTerminal = 2;

int RefuseWithoutTerminal() {
  std::fputs("graphroute: standard input and standard output must both be a terminal\n", stderr);
  return kExitNoTerminal;
}

}  // namespace

int RunInTerminal(ConsoleProgram program) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return RefuseWithoutTerminal();
  if (!SaveTerminalModes(STDIN_FILENO, STDOUT_FILENO)) return RefuseWithoutTerminal();
  const TestCrash crash = TestCrashFromEnvironment();
  InstallTerminalSignals();
  EnterRawMode();

  TerminalConsole terminal(STDIN_FILENO, STDOUT_FILENO,
                           ColourModeFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM")),
                           EscTimeoutFromEnvironment(), crash);
  terminal.CheckSize();
  TextConsole console(terminal, &terminal);
  ProgramEnd end{kExitEsc, 0};
  try {
    program(console);
  } catch (const ProgramEnd& caught) {
    end = caught;
  }
  console.Flush();
  RestoreTerminal();
  const std::string stopLine = RuntimeStopLine(end);
  WriteAll(STDOUT_FILENO, stopLine.data(), stopLine.size());
  return end.exitCode;
}
