#pragma once
// What main() settles before the terminal is touched: the command line
// (--help, --version, anything else refused) and a TERM that cannot show a
// full-screen program. Each writes only plain lines to standard output or
// standard error, never an escape sequence, whatever those streams are.

#include <optional>

// The exit code when the arguments answer the call themselves (0 after --help
// or --version, 2 after an unknown argument); none when there are no arguments.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[]);

// Exit code 2 and one line on standard error when TERM (null when unset) is
// unset, empty or "dumb"; none when the terminal may be usable.
std::optional<int> RefuseUnusableTerminal(const char* term);
