#include "dialogue/command_line.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue/trace_option.h"
#include "platform/console/outside_text.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "Usage: graphroute [--trace] | --help | --version\n"
    "\n"
    "Finds a route between two vertices of an undirected graph that you type in,\n"
    "on a full-screen 80 x 25 text screen in Russian, and shows the graph as a\n"
    "640 x 480 picture inside the terminal.\n"
    "\n"
    "Options:\n"
    "  --trace    play the route search step by step before the route picture\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Keys:\n"
    "  Esc                at a gate: quit; at a picture prompt: skip the picture\n"
    "  any other key      at a gate: go on; at a picture prompt: draw the picture;\n"
    "                     on a picture: close it\n"
    "  Enter              deliver the typed line\n"
    "  Backspace, Ctrl+S  remove the last character of the line\n"
    "  Esc, Ctrl+A        remove the whole line\n"
    "  Ctrl+D, Ctrl+F     bring back one character or the rest of the last line\n"
    "  Space, Right, n    while --trace plays: pause or resume, take one step;\n"
    "                     any other key ends it\n"
    "  Ctrl+\\             Ctrl+Break: stop at once\n"
    "\n"
    "Environment:\n"
    "  GRAPHROUTE_GRAPHICS=auto|kitty|sixel|cells|off  how pictures are shown\n"
    "  GRAPHROUTE_COLOURS=truecolor|256|16             colours sent to the terminal\n"
    "  GRAPHROUTE_SAVE_PICTURES=DIR  also write each picture as DIR/picture-NNN.png\n"
    "  GRAPHROUTE_ESC_TIMEOUT_MS=N   wait for a lone Esc (50 ms, 150 ms over ssh)\n"
    "  GRAPHROUTE_TRACE_MS=N         how long a frame of --trace holds (150 ms)\n"
    "  TERM, COLORTERM               the terminal's type and colours\n"
    "  LC_ALL, LC_CTYPE, LANG        the terminal's character set\n"
    "\n"
    "Exit status:\n"
    "  0    Esc at a gate\n"
    "  1    the graphics screen could not be opened\n"
    "  2    usage error, not a terminal, or a terminal that cannot show the program\n"
    "  106  a typed token is not a number (\"Runtime error 106 at 0001:0000.\")\n"
    "  255  Ctrl+Break, SIGINT, SIGTERM or SIGQUIT, or the terminal went away\n"
    "\n"
    "See graphroute(1) for more.\n";

void ShowUsage() {
  std::fputs(kUsage, stdout);
}
void ShowVersion() {
  std::fputs("graphroute " GRAPHROUTE_VERSION "\n", stdout);
}

struct Option {
  std::string_view name;
  void (*answer)();  // cppcheck-suppress unusedStructMember ; called through FindOption
};

constexpr Option kOptions[] = {
    {"--help", ShowUsage},
    {"--version", ShowVersion},
};

const Option* FindOption(std::string_view argument) {
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                  [&](const Option& option) { return option.name == argument; });
  return found == std::end(kOptions) ? nullptr : found;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const argv[]) {
  ForgetTraceOption();
  const Option* answering = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (TakeTraceOption(argv[i])) continue;  // a setting for the run, not an answer
    const Option* option = FindOption(argv[i]);
    if (answering == nullptr) answering = option;
    if (option != nullptr) continue;
    std::fprintf(stderr, "graphroute: unknown argument '%s'; try 'graphroute --help'\n",
                 CleanOutsideText(argv[i]).c_str());
    return kExitUsage;
  }
  if (answering == nullptr) return std::nullopt;
  answering->answer();
  return kExitAnswered;
}

// Terminals without cursor addressing: nothing of an 80 x 25 screen would show.
std::optional<int> RefuseUnusableTerminal(const char* term) {
  std::string named;
  if (term == nullptr) {
    named = "TERM not set";
  } else if (*term == '\0') {
    named = "TERM empty";
  } else if (std::string_view(term) == "dumb") {
    named = "TERM=dumb";
  } else {
    return std::nullopt;
  }
  std::fprintf(stderr,
               "graphroute: this terminal (%s) cannot show full-screen programs; run it in a "
               "terminal emulator such as xterm\n",
               named.c_str());
  return kExitUsage;
}
