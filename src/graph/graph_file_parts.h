#pragma once
// What the two graph file readers share: the message form and the typing of
// the lists. Internal to the graph file module.

#include <cstddef>
#include <string>
#include <string_view>

struct GraphFile;

// The UTF-8 byte-order mark, which either format may start with and both pass over.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Keywords are ASCII and case-blind in both formats: "Graph" is "graph".
bool SameWordIgnoringCase(std::string_view a, std::string_view b);

// "NAME:LINE: what".
std::string FileMessage(std::string_view name, int line, std::string_view what);

// The line of the file's last byte, where a message about its end points.
int LastLineOf(std::string_view bytes);

// A token from the file, quoted for a message: shown safely, long ones cut.
std::string Quoted(std::string_view token);

// Packs tokens into typed lines: blanks between them, Enter at each line's
// end, never more characters on a line than line input keeps.
class TypingLines {
 public:
  explicit TypingLines(std::string& typing) : typing_(typing) {}
  void Token(std::string_view token);
  void Number(int number);
  void EndLine();  // ends the line being typed, if it holds anything

 private:
  std::string& typing_;
  std::size_t lineLength_ = 0;
};

bool ReadDotGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                  std::string& message);
bool ReadTypedGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                    std::string& message);
