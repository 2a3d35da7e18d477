#pragma once
// Lines and blank-separated tokens, as the line-based graph formats (edge
// lists, adjacency lists, Pajek, DIMACS) read them.

#include <string>
#include <string_view>

// The next token of `line` from `at`: a run of codes above 32; empty at its end.
std::string_view NextToken(std::string_view line, std::size_t& at);

// The file's lines in order, numbered from 1, each without its '\n' (a
// byte-order mark at the start passed over).
class FileLines {
 public:
  explicit FileLines(std::string_view bytes);
  // The next line and its number; false after the last.
  bool Next(std::string_view& line, int& number);

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int line_ = 0;
  bool done_ = false;
};

// `line` up to its first `mark` (a comment's start), or whole.
std::string_view BeforeComment(std::string_view line, char mark);

// The first control byte in `text` that is no blank; 0 when there is none.
unsigned char StrayControlByte(std::string_view text);

// A line of vertex ids (edge and adjacency lists): `line` before its '#'
// comment. `fault` is set to say which control byte other than a blank
// stands in it, and left empty when none does.
std::string_view IdsBeforeComment(std::string_view line, std::string& fault);
