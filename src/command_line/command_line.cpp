#include "command_line/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "command_line/language_choice.h"
#include "command_line/standard_output.h"
#include "platform/console/outside_text.h"
#include "platform/files/safe_file.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitWriteError = 2;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "Usage: graphroute [--trace] [--save-graphs DIR] [--language LANG] [FILE]\n"
    "       graphroute --route START END [--json] [--trace] [--trace-frames DIR]\n"
    "                  [--trace-animation FILE.gif]\n"
    "                  [--picture G.png] [--route-picture R.png] FILE|-\n"
    "       graphroute --vertices FILE|-\n"
    "       graphroute --help | --version\n"
    "Each form that reads a file also takes --format NAME and --undirected.\n"
    "\n"
    "Finds a route between two vertices of an undirected graph that you type in,\n"
    "on a full-screen 80 x 25 text screen in Russian or another language, and\n"
    "shows the graph as a 640 x 480 picture inside the terminal.\n"
    "\n"
    "With FILE, every pass takes its graph from FILE, as if it were typed: the\n"
    "typed format (the vertex count, then each vertex's higher neighbours ending\n"
    "with 0; '#' starts a comment), Graphviz DOT (graph { 1 -- 2 }), an edge\n"
    "list (one edge a line: 1 2, or run intr, then perhaps a weight), a CSV or\n"
    "TSV edge table (a header such as source,target), NetworkX's adjacency\n"
    "lists, Pajek (.net), DIMACS (.col), GML (.gml), GraphML (.graphml) or\n"
    "NetworkX's node-link JSON (.json). The format is told by --format, the\n"
    "file's ending or its first line; Matrix Market, graph6, sparse6, GEXF,\n"
    "LEDA and LGL files are named and refused. Outside the typed format a\n"
    "vertex may have any name: numbers 1..255 stay the vertices, numbers from 0\n"
    "are numbered from 1 in ascending order, other names in the order they\n"
    "first appear; the pictures show each name beside its number.\n"
    "With --route, no terminal is needed: the route from START to END in FILE's\n"
    "graph (- reads standard input) is printed as vertex numbers, or by the\n"
    "file's names when it names its vertices (START and END are names then).\n"
    "\n"
    "Options:\n"
    "  --trace                play the route search step by step before the route\n"
    "                         picture; with --route, print its steps first\n"
    "  --save-graphs DIR      keep each graph entered as DIR/graph-NNN.txt, a file\n"
    "                         to give as FILE later\n"
    "  --route START END      print the route the dialogue would find, and exit\n"
    "  --json                 print it as one JSON object instead\n"
    "  --trace-frames DIR     write each frame of the walk as DIR/step-NNNN.png\n"
    "  --trace-animation FILE.gif  write the walk as --trace plays it, as one\n"
    "                         looping GIF that ends on the route picture\n"
    "  --picture G.png        also write the picture of the graph as PNG\n"
    "  --route-picture R.png  also write the picture of the route as PNG\n"
    "  --vertices             print how FILE's vertices are numbered: NUMBER NAME\n"
    "  --format NAME          read FILE in this format: typed, dot, edges, csv,\n"
    "                         adjlist, multiline-adjlist, pajek, dimacs, gml,\n"
    "                         graphml or json; otherwise the ending tells\n"
    "                         (.edgelist .edges .ncol .csv .tsv .adjlist .net\n"
    "                         .paj .col .dimacs .gml .graphml .json), then the\n"
    "                         first line, and a file that is neither DOT nor\n"
    "                         the typed format is read as an edge list\n"
    "  --undirected           read a directed graph (a DOT digraph, GML's\n"
    "                         directed 1, GraphML's edgedefault=\"directed\",\n"
    "                         JSON's \"directed\": true, Pajek's *Arcs) with\n"
    "                         every arc as an edge; u -> v and v -> u make one\n"
    "                         edge\n"
    "  --language LANG        the dialogue's language, over LANGUAGE and LANG, as\n"
    "                         LANG gives it (de, de_DE, de_DE.UTF-8); installed:\n"
    "                         @LANGUAGES@\n"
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
    "                                the dialogue's language, the first set;\n"
    "                                LANGUAGE may list several (de:en), each text\n"
    "                                from the first that has it; ru..., C, POSIX\n"
    "                                or none: Russian\n"
    "  GRAPHROUTE_LOCALEDIR=DIR      look for DIR/LANG/LC_MESSAGES/graphroute.mo\n"
    "\n"
    "Exit status:\n"
    "  0    Esc at a gate; with --route, a route was found\n"
    "  1    the graphics screen could not be opened; with --route, no route\n"
    "  2    usage error, a bad graph file, output that could not be written\n"
    "       (standard output, a picture, a frame), not a terminal, or a terminal\n"
    "       that cannot show the program\n"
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

// Where an option is allowed; the kinds ReadCommandLine tells apart.
enum class Use : uint8_t {
  kAnswer,    // answers the call itself and exits (--help, --version)
  kAnywhere,  // in the dialogue and in a batch run alike (--route itself, --trace)
  kRoute,     // only beside --route
  kDialogue,  // only without --route: it acts on the graphs entered
};

struct Option {
  std::string_view name;
  int values;         // how many arguments follow it
  const char* takes;  // what they are, for the messages; null when it takes none
  Use use;            // cppcheck-suppress unusedStructMember ; read through FindOption
  // Puts the option's values into the command line; returns false when given twice.
  bool (*take)(CommandLine& line, const char* const* values);
  const char* answer;  // the text --help and --version print
};

template <class T>
bool Once(T& field, T value) {
  if (field) return false;
  field = value;
  return true;
}

constexpr Option kOptions[] = {
    {"--help", 0, nullptr, Use::kAnswer, nullptr, kUsage},
    {"--version", 0, nullptr, Use::kAnswer, nullptr, kVersion},
    {"--route", 2, "START and END", Use::kAnywhere,
     [](CommandLine& line, const char* const* values) {
       line.start = values[0];
       line.end = values[1];
       return Once(line.route, true);
     },
     nullptr},
    {"--trace", 0, nullptr, Use::kAnywhere,
     [](CommandLine& line, const char* const*) { return Once(line.trace, true); }, nullptr},
    {"--save-graphs", 1, "a folder name", Use::kDialogue,
     [](CommandLine& line, const char* const* values) { return Once(line.saveGraphs, values[0]); },
     nullptr},
    {"--trace-frames", 1, "a folder name", Use::kRoute,
     [](CommandLine& line, const char* const* values) { return Once(line.traceFrames, values[0]); },
     nullptr},
    {"--trace-animation", 1, "a file name", Use::kRoute,
     [](CommandLine& line, const char* const* values) { return Once(line.animation, values[0]); },
     nullptr},
    {"--format", 1, "a format, such as typed, dot or csv", Use::kAnywhere,
     [](CommandLine& line, const char* const* values) { return Once(line.format, values[0]); },
     nullptr},
    {"--undirected", 0, nullptr, Use::kAnywhere,
     [](CommandLine& line, const char* const*) { return Once(line.undirected, true); }, nullptr},
    {"--vertices", 0, nullptr, Use::kAnywhere,
     [](CommandLine& line, const char* const*) { return Once(line.vertices, true); }, nullptr},
    {"--language", 1, "a language, such as ru, de or de_DE.UTF-8", Use::kAnywhere,
     [](CommandLine& line, const char* const* values) { return Once(line.language, values[0]); },
     nullptr},
    {"--json", 0, nullptr, Use::kRoute,
     [](CommandLine& line, const char* const*) { return Once(line.json, true); }, nullptr},
    {"--picture", 1, "a file name", Use::kRoute,
     [](CommandLine& line, const char* const* values) { return Once(line.picture, values[0]); },
     nullptr},
    {"--route-picture", 1, "a file name", Use::kRoute,
     [](CommandLine& line, const char* const* values) {
       return Once(line.routePicture, values[0]);
     },
     nullptr},
};

const Option* FindOption(std::string_view name) {
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                  [&](const Option& option) { return option.name == name; });
  return found == std::end(kOptions) ? nullptr : found;
}

// "--json" or "--picture=g.png": the option an argument names, if any.
const Option* OptionNamed(std::string_view argument) {
  return FindOption(argument.substr(0, argument.find('=')));
}

std::string Quoted(std::string_view text) {
  // Appended, not "'" + ...: GCC 12 warns falsely (-Wrestrict) on the insert that makes.
  return std::string("'").append(CleanOutsideText(text)).append("'");
}

int Refuse(const std::string& what) {
  std::fprintf(stderr, "graphroute: %s\n", what.c_str());
  return kExitUsage;
}

int RefuseUnknown(std::string_view argument) {
  return Refuse("unknown argument " + Quoted(argument) + "; try 'graphroute --help'");
}

// "--route takes START and END: only '1' given"; "--json takes no value: ...".
int RefuseValues(const Option& option, const std::string& detail) {
  const std::string takes = option.takes != nullptr ? option.takes : "no value";
  return Refuse(std::string(option.name) + " takes " + takes + ": " + detail);
}

// As coreutils do: a text that could not be written all is an error, with the
// batch run's exit code for output it could not write.
int Answer(const char* text) {
  const int error = WriteOut(text);
  if (error == 0) return kExitAnswered;
  std::fprintf(stderr, "graphroute: write error: %s\n", FileErrorText(error).c_str());
  return kExitWriteError;
}

// The text --help or --version prints; --help names the languages installed.
std::string AnswerText(const Option& option) {
  std::string text = option.answer;
  constexpr std::string_view kLanguages = "@LANGUAGES@";
  const std::size_t at = text.find(kLanguages);
  if (at != std::string::npos)
    text.replace(at, kLanguages.size(), InstalledLanguageList(ProcessEnvironment));
  return text;
}

// An argument that is not an option: the graph file, or "-" for standard input.
bool IsOperand(std::string_view argument) {
  return argument == "-" || (!argument.empty() && argument[0] != '-');
}

// Refuses an option whose values are not all in the arguments after it: too
// few of them, or another option where one of them should stand.
std::optional<int> RefuseMissingValues(const Option& option, const char* const* values, int left) {
  std::string given;
  for (int v = 0; v < option.values && v < left; ++v) {
    if (OptionNamed(values[v]) != nullptr)
      return RefuseValues(option, Quoted(values[v]) + " is an option");
    given += (given.empty() ? "" : " and ") + Quoted(values[v]);
  }
  if (left >= option.values) return std::nullopt;
  return RefuseValues(option, given.empty() ? "none given" : "only " + given + " given");
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, const char* const argv[], CommandLine& line) {
  line = CommandLine{};
  const Option* answering = nullptr;
  const Option* routeOnly = nullptr;
  const Option* dialogueOnly = nullptr;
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
        return Refuse("one graph file only (" + Quoted(line.graphFile) + " and " +
                      Quoted(argument) + ")");
      line.graphFile = argv[i];
      continue;
    }
    const Option* option = OptionNamed(argument);
    if (option == nullptr) return RefuseUnknown(argument);
    // --name=value gives an option of one value its value in the same argument.
    const std::size_t equals = argument.find('=');
    const char* const* values = argv + i + 1;
    const char* inlineValue = nullptr;
    if (equals != std::string_view::npos) {
      if (option->values == 0) return RefuseValues(*option, Quoted(argument));
      if (option->values > 1)
        return RefuseValues(*option, "two arguments after it, not " + Quoted(argument));
      inlineValue = argv[i] + equals + 1;
      values = &inlineValue;
    } else {
      if (const auto refused = RefuseMissingValues(*option, values, argc - 1 - i)) return refused;
      i += option->values;
    }
    if (option->use == Use::kAnswer) {
      if (answering == nullptr) answering = option;
      continue;
    }
    if (option->use == Use::kRoute && routeOnly == nullptr) routeOnly = option;
    if (option->use == Use::kDialogue && dialogueOnly == nullptr) dialogueOnly = option;
    if (!option->take(line, values)) return Refuse(std::string(option->name) + " given twice");
  }
  if (answering != nullptr) {
    if (line.graphFile != nullptr)
      return Refuse(std::string(answering->name) + " takes no operand: " + Quoted(line.graphFile) +
                    " given beside it");
    return Answer(AnswerText(*answering).c_str());
  }
  if (routeOnly != nullptr && !line.route)
    return Refuse(std::string(routeOnly->name) + " needs --route START END");
  if (dialogueOnly != nullptr && line.route)
    return Refuse(std::string(dialogueOnly->name) +
                  " is for the dialogue: --route enters no graph there");
  // An empty folder name would put the files at the root (and clear frame-like files there).
  if (line.saveGraphs != nullptr && *line.saveGraphs == '\0')
    return RefuseValues(*FindOption("--save-graphs"), "'' names no folder");
  if (line.traceFrames != nullptr && *line.traceFrames == '\0')
    return RefuseValues(*FindOption("--trace-frames"), "'' names no folder");
  if (line.vertices && (line.route || line.graphFile == nullptr))
    return Refuse(line.route ? "--vertices and --route: one at a time"
                             : "--vertices needs a graph file, or - for standard input");
  // Without a file after them, the second of two values may well have been meant as the file.
  if (line.route && line.graphFile == nullptr)
    return RefuseValues(*FindOption("--route"),
                        Quoted(line.end) +
                            " was taken for END, and no graph file follows (give one, or - "
                            "for standard input)");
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
    return std::nullopt;
  }
  std::fprintf(stderr,
               "graphroute: this terminal (%s) cannot show full-screen programs; run it in a "
               "terminal emulator such as xterm\n",
               named.c_str());
  return kExitUsage;
}
