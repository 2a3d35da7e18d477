#pragma once
// The form of a graph file's fault messages, which every reader gives alike
// and the fuzz harness holds them to. A fault is at a line, "NAME:LINE: what",
// as compilers give them, unless it is about the file as a whole, which has
// no line to point at: "NAME: what", only for a file with nothing to read
// (kEmptyFile, kEmptyButComments) or one in a format not read ("this is ...").

#include <string>
#include <string_view>

inline constexpr std::string_view kEmptyFile = "the file is empty";
inline constexpr std::string_view kEmptyButComments =
    "the file is empty but for blanks and comments";

// "NAME:LINE: what".
std::string FileMessage(std::string_view name, int line, std::string_view what);
// "NAME: what", for the whole file.
std::string WholeFileMessage(std::string_view name, std::string_view what);

// A message taken apart: false when it is in neither form above for a file
// called `name`. `line` is 0 for a message about the whole file.
bool SplitFileMessage(std::string_view name, std::string_view message, long& line,
                      std::string_view& what);
// Whether `what` may stand without a line: it says the file is empty or is
// in a format not read.
bool IsWholeFileFault(std::string_view what);

// The line a message names, 0 when it names none.
long MessageLine(std::string_view name, std::string_view message);

// The line of the file's last byte, where a message about its end points.
int LastLineOf(std::string_view bytes);

// A token from the file, quoted for a message: shown safely, long ones cut.
std::string Quoted(std::string_view token);

// "a control character (0x01)": how both readers name a control byte.
std::string ControlCharacter(unsigned char c);
