#pragma once
// What main() settles before the terminal is touched: the command line and a
// TERM that cannot show a full-screen program. Each writes only plain lines
// to standard output or standard error, never an escape sequence, whatever
// those streams are.
//
// The options are one table (command_line.cpp): a row names an option, the
// values it takes and where they go in CommandLine, so a new option is one row
// and one field.

#include <optional>

// What the command line asks for; pointers into argv, null when not given.
struct CommandLine {
  const char* graphFile = nullptr;  // FILE, or "-" for standard input (batch runs only)
  bool route = false;               // --route START END: a batch run
  const char* start = nullptr;
  const char* end = nullptr;
  bool json = false;                   // --json
  const char* picture = nullptr;       // --picture G.png
  const char* routePicture = nullptr;  // --route-picture R.png
  bool trace = false;                  // --trace: the walk played, or its steps printed
  const char* saveGraphs = nullptr;    // --save-graphs DIR: each graph entered kept there
  const char* traceFrames = nullptr;   // --trace-frames DIR: the walk's frames as PNG files
  const char* animation = nullptr;     // --trace-animation FILE.gif: the walk as one GIF
  const char* format = nullptr;        // --format NAME: FILE's format, not guessed
  bool undirected = false;             // --undirected: a directed graph's arcs read as edges
  bool vertices = false;               // --vertices: FILE's numbering printed, one vertex a line
  const char* language = nullptr;      // --language LANG: the dialogue's language
};

// Reads the arguments into `line`. An exit code when they answer the call
// themselves: 0 after --help or --version (2 when that text could not be
// written), 2 after a bad argument, with one line on standard error; none
// when the program is to run.
std::optional<int> ReadCommandLine(int argc, const char* const argv[], CommandLine& line);

// Exit code 2 and one line on standard error when TERM (null when unset) is
// unset, empty or "dumb"; none when the terminal may be usable.
std::optional<int> RefuseUnusableTerminal(const char* term);
