#pragma once
// A graph read from a file becomes what one would type at the prompts.

#include <cstddef>
#include <string>
#include <string_view>

#include "graph/graph_store.h"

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

// A stored graph as typed at the prompts: the count's line, then each
// vertex's higher neighbours, ascending, ending with 0.
void TypeStoredGraph(uint8_t vertexCount, const Graph& graph, std::string& typing);
