#pragma once
// The form of a graph file's fault messages, which every reader gives alike.

#include <string>
#include <string_view>

// "NAME:LINE: what".
std::string FileMessage(std::string_view name, int line, std::string_view what);

// The line of the file's last byte, where a message about its end points.
int LastLineOf(std::string_view bytes);

// A token from the file, quoted for a message: shown safely, long ones cut.
std::string Quoted(std::string_view token);

// "a control character (0x01)": how both readers name a control byte.
std::string ControlCharacter(unsigned char c);
