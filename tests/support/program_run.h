#pragma once
// Runs a console program against a scripted keyboard and reports how it
// stopped: by ending (exit code, run-time stop line) or by running out of keys.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console/screen.h"
#include "platform/terminal/terminal_session.h"

struct ScriptRun {
  bool ended = false;      // false: the script ran out while the program waited for a key
  int exitCode = -1;       // when ended
  std::string stopLine;    // what a run-time stop writes to standard output, "" otherwise
  std::size_t keysLeft = 0;
  Screen screen;
};

ScriptRun RunScript(ConsoleProgram program, std::string_view script);
