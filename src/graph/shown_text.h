#pragma once
// Text from outside the program (a file's name, a token read from it) as it
// may appear in a message on standard error: every byte that could act on a
// terminal, or that is not printable ASCII, becomes '?'.

#include <string>
#include <string_view>

std::string ShownText(std::string_view text);
