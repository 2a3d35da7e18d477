// The typed format: the numbers one types at the prompts, in the order the
// prompts ask for them, read with the prompts' own number grammar.
#include <string>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/typing_lines.h"
#include "platform/console/number_input.h"
#include "platform/console/text_console.h"

namespace {

// Tokens as the number input cuts them (runs of printable codes), with '#'
// starting a comment to the end of the line. A control byte that is no blank
// is a token of its own, for the reader to refuse; inside a comment it is
// passed over with the rest of the line.
class TypedTokens {
 public:
  explicit TypedTokens(std::string_view bytes) : bytes_(bytes) {}

  // The next token, empty at the end of the file; `line` is where it stands.
  std::string_view Next(int& line) {
    while (at_ < bytes_.size()) {
      const auto c = static_cast<unsigned char>(bytes_[at_]);
      if (c == '#') {
        at_ = HashCommentEnd(bytes_, at_);
      } else if (IsTextBlank(c)) {
        if (c == '\n') ++line_;
        ++at_;
      } else {
        break;
      }
    }
    line = line_;
    const std::size_t start = at_;
    if (at_ < bytes_.size() && IsControlByte(static_cast<unsigned char>(bytes_[at_])))
      return bytes_.substr(at_++, 1);
    while (at_ < bytes_.size() && static_cast<unsigned char>(bytes_[at_]) > ' ' &&
           !IsControlByte(static_cast<unsigned char>(bytes_[at_])) && bytes_[at_] != '#')
      ++at_;
    return bytes_.substr(start, at_ - start);
  }

  int LastLine() const { return LastLineOf(bytes_); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// A token that is one control byte, as TypedTokens gives them.
bool IsControlToken(std::string_view token) {
  return token.size() == 1 && IsControlByte(static_cast<unsigned char>(token[0]));
}

std::string ControlFault(std::string_view token) {
  return ControlCharacter(static_cast<unsigned char>(token[0])) +
         " where only numbers and blanks belong";
}

struct TypedReader {
  std::string_view name;
  TypedTokens tokens;
  TypingLines typing;
  std::string& message;
  int tokenLine = 1;
  int typedLine = 0;  // the file line whose numbers the typed line holds

  bool Fail(int line, const std::string& what) {
    message = FileMessage(name, line, what);
    return false;
  }

  // The next number; false at the end of the file or a bad token. `end` tells which.
  bool Read(int32_t& number, bool& end) {
    const std::string_view token = tokens.Next(tokenLine);
    end = token.empty();
    if (end) return false;
    if (IsControlToken(token)) return Fail(tokenLine, ControlFault(token));
    // Longer than the number input takes as one token: it would read as two.
    if (token.size() > static_cast<std::size_t>(kTokenLimit))
      return Fail(tokenLine, Quoted(token) + " is not a number (longer than 32 characters)");
    const auto parsed = ParseNumberToken(token);
    if (!parsed) return Fail(tokenLine, Quoted(token) + " is not a number");
    if (tokenLine != typedLine) typing.EndLine();
    typedLine = tokenLine;
    typing.Token(token);
    number = *parsed;
    return true;
  }
};

}  // namespace

bool ReadTypedGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                    std::string& message) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  TypedReader reader{name, TypedTokens(bytes), TypingLines(out.typing), message};
  int32_t count = 0;
  bool end = false;
  if (!reader.Read(count, end))
    return end ? reader.Fail(reader.tokens.LastLine(), "no vertex count") : false;
  if (count < 1 || count > MaxVertices)
    return reader.Fail(reader.tokenLine,
                       "the vertex count " + std::to_string(count) + " is not in 1..255");
  out.vertexCount = static_cast<uint8_t>(count);
  for (int vertex = 1; vertex < count; ++vertex) {
    int32_t neighbour = 0;
    do {
      if (!reader.Read(neighbour, end)) {
        if (!end) return false;
        return reader.Fail(reader.tokens.LastLine(),
                           "the list of vertex " + std::to_string(vertex) + " has no closing 0");
      }
      if (neighbour > vertex && neighbour <= count)
        AddEdge(out.graph, static_cast<uint8_t>(vertex), static_cast<uint8_t>(neighbour));
    } while (neighbour != 0);
  }
  int line = 0;
  const std::string_view extra = reader.tokens.Next(line);
  if (IsControlToken(extra)) return reader.Fail(line, ControlFault(extra));
  if (!extra.empty())
    return reader.Fail(
        line, Quoted(extra) + (count == 1 ? " after the vertex count 1 (one vertex has no list)"
                                          : " after the last list"));
  reader.typing.EndLine();
  return true;
}
