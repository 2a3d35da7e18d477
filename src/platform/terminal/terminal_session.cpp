#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/console/program_end.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/device/terminal_mode.h"
#include "platform/terminal/device/terminal_signals.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/output_charset.h"
#include "platform/terminal/output/screen_renderer.h"
#include "platform/terminal/terminal_console.h"
#include "platform/terminal/terminal_probe_io.h"

namespace {

constexpr int kExitNoTerminal = 2;

// Said as the way on: a graph redirected into standard input is the commonest
// reason, and a file name or --route is what the user was after.
int RefuseWithoutTerminal() {
  std::fputs(isatty(STDIN_FILENO)
                 ? "graphroute: standard output must be a terminal; to print a route without "
                   "one, use graphroute --route START END FILE\n"
                 : "graphroute: standard input must be a terminal; to take the graph from a "
                   "file, use graphroute FILE, or graphroute --route START END FILE\n",
             stderr);
  return kExitNoTerminal;
}

// After the restore, so it lands below the screen as the shell sees it. A
// terminal that stopped reading gets a second to take it, then the program ends all the same.
void WriteStopLine(const std::string& line) {
  if (line.empty()) return;
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  // Stuck already at the restore: the line gets what fits now, no second more.
  WriteWithin(STDOUT_FILENO, line.data(), line.size(), OutputStuck() ? 0 : 1000);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags);
}

PictureSetup PictureSetupFor(const ProbeResult& probe, const PlatformWords& words) {
  PictureSetup setup;
  setup.words = words;
  setup.mode = probe.picture;
  setup.colours = probe.colours;
  setup.cellWidth = probe.cell.width;
  setup.cellHeight = probe.cell.height;
  setup.maxWidth = probe.abilities.sixelMaxWidth;
  setup.maxHeight = probe.abilities.sixelMaxHeight;
  setup.saveDirectory = SaveDirectoryFromEnvironment();
  return setup;
}

}  // namespace

int RunInTerminal(const PlatformWords& words, const PlatformProgram& program) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return RefuseWithoutTerminal();
  if (!SaveTerminalModes(STDIN_FILENO, STDOUT_FILENO)) return RefuseWithoutTerminal();
  const TestCrash crash = TestCrashFromEnvironment();
  InstallTerminalSignals();

  const std::unique_ptr<OutputCharset> charset = OutputCharsetForLocale();
  TerminalConsole terminal(STDIN_FILENO, STDOUT_FILENO, words,
                           ColourModeFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM")),
                           EscTimeoutFromEnvironment(), crash);
  terminal.ConvertOutputWith(charset.get());
  terminal.StartRawMode();
  // Asked before the first output, whose clear wipes whatever the terminal echoed.
  const ProbeResult probe = ProbeTerminal(terminal, STDIN_FILENO, STDOUT_FILENO);
  terminal.SetColourMode(probe.colours);
  terminal.AskForFullSize(MayAskToResize(probe.abilities));
  terminal.CheckSize();
  TextConsole console(terminal, &terminal);
  // GRAPHROUTE_GRAPHICS=off: no graphics adapter at all, so starting the graphics screen fails.
  const auto graphics =
      std::make_unique<GraphicsScreen>(console, words, probe.picture != PictureMode::kOff);
  terminal.ShowPicturesOf(*graphics, PictureSetupFor(probe, words));
  const ProgramEnd end = RunToEnd(program, console, *graphics);
  terminal.StopPictures();  // an end during a picture leaves the text screen, not the picture
  console.Flush();
  RestoreTerminal();
  WriteStopLine(RuntimeStopLine(end));
  return end.exitCode;
}
