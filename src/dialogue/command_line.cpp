#include "dialogue/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/console/outside_text.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitWriteError = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "Usage: graphroute [--trace] [FILE]\n"
    "       graphroute --route START END [--json] [--trace] [--trace-frames DIR]\n"
    "                  [--trace-animation FILE.gif]\n"
    "                  [--picture G.png] [--route-picture R.png] FILE|-\n"
    "       graphroute --vertices FILE|-\n"
    "       graphroute --help | --version\n"
    "\n"
    "Finds a route between two vertices of an undirected graph that you type in,\n"
    "on a full-screen 80 x 25 text screen in Russian or English, and shows the\n"
    "graph as a 640 x 480 picture inside the terminal.\n"
    "\n"
    "With FILE, every pass takes its graph from FILE, as if it were typed: the\n"
    "typed format (the vertex count, then each vertex's higher neighbours ending\n"
    "with 0; '#' starts a comment), Graphviz DOT (graph { 1 -- 2 }) or an edge\n"
    "list (one edge a line: 1 2, or run intr; further columns ignored). In DOT\n"
    "and edge lists a vertex may have any name: numbers 1..255 stay the vertices,\n"
    "numbers from 0 are numbered from 1 in ascending order, other names in the\n"
    "order they first appear; the pictures show each name beside its number.\n"
    "With --route, no terminal is needed: the route from START to END in FILE's\n"
    "graph (- reads standard input) is printed as vertex numbers, or by the\n"
    "file's names when it names its vertices (START and END are names then).\n"
    "\n"
    "Options:\n"
    "  --trace                play the route search step by step before the route\n"
    "                         picture; with --route, print its steps first\n"
    "  --route START END      print the route the dialogue would find, and exit\n"
    "  --json                 print it as one JSON object instead\n"
    "  --trace-frames DIR     write each frame of the walk as DIR/step-NNNN.png\n"
    "  --trace-animation FILE.gif  write the walk as --trace plays it, as one\n"
    "                         looping GIF that ends on the route picture\n"
    "  --picture G.png        also write the picture of the graph as PNG\n"
    "  --route-picture R.png  also write the picture of the route as PNG\n"
    "  --vertices             print how FILE's vertices are numbered: NUMBER NAME\n"
    "  --format typed|dot|edges\n"
    "                         read FILE in this format; otherwise *.edgelist and\n"
    "                         *.edges are edge lists, and a file that is neither\n"
    "                         DOT nor the typed format is read as an edge list\n"
    "  --language ru|en       the dialogue's language, over LANGUAGE and LANG\n"
    "  --help                 show this text and exit\n"
    "  --version              show the version and exit\n"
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
    "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
    "                                the dialogue's language, the first set: en...\n"
    "                                English; ru..., C, POSIX or none Russian\n"
    "  GRAPHROUTE_LOCALEDIR=DIR      look for DIR/LANG/LC_MESSAGES/graphroute.mo\n"
    "\n"
    "Exit status:\n"
    "  0    Esc at a gate; with --route, a route was found\n"
    "  1    the graphics screen could not be opened; with --route, no route\n"
    "  2    usage error, a bad graph file, not a terminal, or a terminal that\n"
    "       cannot show the program\n"
    "  106  a typed token is not a number (\"Runtime error 106 at 0001:0000.\")\n"
    "  255  Ctrl+Break, SIGINT, SIGTERM or SIGQUIT, or the terminal went away\n"
    "\n"
    "See graphroute(1) for more.\n";

// As GNU programs print theirs: the version, the copyright, the licence.
// Unformatted: clang-format cannot tell the version macro is a string.
// clang-format off
constexpr char kVersion[] =
    "graphroute " GRAPHROUTE_VERSION "\n"
    "Copyright (C) 2026 the graphroute authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
// clang-format on

// Where an option is allowed.
enum class Use : uint8_t {
  kAnswer,  // answers the call itself (--help, --version)
  kBatch,   // the batch run: --route
  kRoute,   // only beside --route
  kEither,  // in the dialogue and beside --route alike: --trace
};

struct Option {
  std::string_view name;
  int values;  // how many arguments follow it
  Use use;     // cppcheck-suppress unusedStructMember ; read through FindOption
  // Puts the option's values into the command line; returns false when given twice.
  bool (*take)(CommandLine& line, const char* const* values);
  const char* answer;  // the text --help and --version print
};

// The field itself records whether the option was seen: false or null means not yet. The test is
// on the pointer, not the text, so --format= followed by --format dot is still refused as given
// twice.
template <class T>
bool Once(T& field, T value) {
  if (field) return false;
  field = value;
  return true;
}

constexpr Option kOptions[] = {
    {"--help", 0, Use::kAnswer, nullptr, kUsage},
    {"--version", 0, Use::kAnswer, nullptr, kVersion},
    {"--route", 2, Use::kBatch,
     [](CommandLine& line, const char* const* values) {
       // Both names are stored before Once can object, so a second --route overwrites them, but
       // the call is then refused.
       line.start = values[0];
       line.end = values[1];
       return Once(line.route, true);
     },
     nullptr},
    {"--trace", 0, Use::kEither,
     [](CommandLine& line, const char* const*) { return Once(line.trace, true); }, nullptr},
    {"--trace-frames", 1, Use::kRoute,
     [](CommandLine& line, const char* const* values) { return Once(line.traceFrames, values[0]); },
     nullptr},
    {"--trace-animation", 1, Use::kRoute,
     [](CommandLine& line, const char* const* values) { return Once(line.animation, values[0]); },
     nullptr},
    {"--format", 1, Use::kEither,
     [](CommandLine& line, const char* const* values) { return Once(line.format, values[0]); },
     nullptr},
    {"--vertices", 0, Use::kEither,
     [](CommandLine& line, const char* const*) { return Once(line.vertices, true); }, nullptr},
    {"--language", 1, Use::kEither,
     [](CommandLine& line, const char* const* values) { return Once(line.language, values[0]); },
     nullptr},
    {"--json", 0, Use::kRoute,
     [](CommandLine& line, const char* const*) { return Once(line.json, true); }, nullptr},
    {"--picture", 1, Use::kRoute,
     [](CommandLine& line, const char* const* values) { return Once(line.picture, values[0]); },
     nullptr},
    {"--route-picture", 1, Use::kRoute,
     [](CommandLine& line, const char* const* values) {
       return Once(line.routePicture, values[0]);
     },
     nullptr},
};

// Null for an unknown name; otherwise a pointer into the constant table, which stays valid for the
// whole run.
const Option* FindOption(std::string_view name) {
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                  [&](const Option& option) { return option.name == name; });
  return found == std::end(kOptions) ? nullptr : found;
}

// Returns the exit code so that a check can print and leave in one statement. The text is passed
// as an argument to %s, so a percent sign in it is printed as it stands.
int Refuse(const std::string& what) {
  std::fprintf(stderr, "graphroute: %s\n", what.c_str());
  return kExitUsage;
}

int RefuseUnknown(std::string_view argument) {
  return Refuse("unknown argument '" + CleanOutsideText(argument) + "'; try 'graphroute --help'");
}

// As coreutils do: a text that could not be written all is an error, exit 1.
int Answer(const char* text) {
  errno = 0;
  int error = std::fputs(text, stdout) >= 0 ? 0 : (errno != 0 ? errno : EIO);
  if (error == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout)))
    error = errno != 0 ? errno : EIO;
  if (error == 0) return kExitAnswered;
  std::fprintf(stderr, "graphroute: write error: %s\n",
               CleanOutsideText(std::strerror(error)).c_str());
  return kExitWriteError;
}

// An argument that is not an option: the graph file, or "-" for standard input.
bool IsOperand(std::string_view argument) {
  // An empty argument is not an operand; it then matches no row of the table either and is refused
  // as unknown.
  return argument == "-" || (!argument.empty() && argument[0] != '-');
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, const char* const argv[], CommandLine& line) {
  line = CommandLine{};
  const char* answer = nullptr;
  const Option* routeOnly = nullptr;
  bool operandsOnly = false;  // after "--"
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!operandsOnly && argument == "--") {
      operandsOnly = true;
      continue;
    }
    if (operandsOnly || IsOperand(argument)) {
      if (argument.empty()) return RefuseUnknown(argument);
      if (line.graphFile != nullptr)
        return Refuse("one graph file only ('" + CleanOutsideText(line.graphFile) + "' and '" +
                      CleanOutsideText(argument) + "')");
      line.graphFile = argv[i];
      continue;
    }
    // --name=value gives an option of one value its value in the same argument.
    const std::size_t equals = argument.find('=');
    const Option* option = FindOption(argument.substr(0, equals));
    if (option == nullptr || (equals != std::string_view::npos && option->values != 1))
      return RefuseUnknown(argument);
    const char* const* values = argv + i + 1;
    const char* inlineValue = nullptr;
    if (equals != std::string_view::npos) {
      inlineValue = argv[i] + equals + 1;
      values = &inlineValue;
    } else if (argc - 1 - i < option->values) {
      return Refuse(std::string(option->name) + (option->values == 2 ? " needs START and END"
                                                 : option->name == "--language"
                                                     ? " needs a language, such as ru or en"
                                                     : " needs a file name"));
    } else {
      i += option->values;
    }
    if (option->use == Use::kAnswer) {
      if (answer == nullptr) answer = option->answer;
      continue;
    }
    if (option->use == Use::kRoute && routeOnly == nullptr) routeOnly = option;
    if (!option->take(line, values)) return Refuse(std::string(option->name) + " given twice");
  }
  if (answer != nullptr) return Answer(answer);
  if (routeOnly != nullptr && !line.route)
    return Refuse(std::string(routeOnly->name) + " needs --route START END");
  if (line.vertices && (line.route || line.graphFile == nullptr))
    return Refuse(line.route ? "--vertices and --route: one at a time"
                             : "--vertices needs a graph file, or - for standard input");
  if (line.route && line.graphFile == nullptr)
    return Refuse("--route needs a graph file, or - for standard input");
  if (!line.route && !line.vertices && line.graphFile != nullptr &&
      std::string_view(line.graphFile) == "-")
    return Refuse(
        "the graph comes from standard input only with --route; the dialogue reads "
        "the terminal there");
  return std::nullopt;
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
    // Any other name passes, and the comparison is exact: xterm and Dumb both get through.
    return std::nullopt;
  }
  std::fprintf(stderr,
               "graphroute: this terminal (%s) cannot show full-screen programs; run it in a "
               "terminal emulator such as xterm\n",
               named.c_str());
  return kExitUsage;
}
