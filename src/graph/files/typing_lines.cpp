/*
 * Builds typed input in a string the caller owns, breaking a line before a token would overrun the
 * limit; a line stays open until EndLine or such a break closes it.
 */
#include "graph/files/typing_lines.h"

#include "platform/console/text_console.h"

void TypingLines::Token(std::string_view token) {
  const std::size_t needed = (lineLength_ == 0 ? 0 : 1) + token.size();
  // The joining blank counts too; ending the line resets the length, so no blank opens the next
  // one.
  if (lineLength_ + needed > static_cast<std::size_t>(kLineLimit)) EndLine();
  if (lineLength_ != 0) {
    typing_ += ' ';
    ++lineLength_;
  }
  typing_ += token;
  lineLength_ += token.size();
}

void TypingLines::Number(int number) {
  Token(std::to_string(number));
}

void TypingLines::EndLine() {
  if (lineLength_ == 0) return;
  typing_ += '\r';
  lineLength_ = 0;
}

void TypeStoredGraph(uint8_t vertexCount, const Graph& graph, std::string& typing) {
  TypingLines lines(typing);
  lines.Number(vertexCount);
  lines.EndLine();
  for (int u = 1; u < vertexCount; ++u) {
    for (int v = u + 1; v <= vertexCount; ++v)
      if (HasNeighbour(graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v))) lines.Number(v);
    lines.Number(0);
    lines.EndLine();
  }
}
