#pragma once
// Runs helper programs for the end-to-end tests: tmux, xdotool, xwd.

#include <string>
#include <vector>

// Runs `argv` (looked up in PATH, standard input /dev/null) and returns what it
// wrote to standard output; "" when it could not start or did not exit with 0.
std::string RunCaptured(const std::vector<std::string>& argv);

// True when `program` is an executable file in one of PATH's folders.
bool OnPath(const std::string& program);
