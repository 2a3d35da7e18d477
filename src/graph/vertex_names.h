#pragma once
// The names a graph file gives its vertices ("run", "Nizhny Novgorod", "0"),
// kept with the graph in a fixed table: the bytes as the file spelt them, cut
// to a bounded length, never shown before the outside-text cleaner has seen
// them (picture/vertex_label.h). A graph typed at the prompts, or a file that numbers its vertices
// 1..255 itself, has no names: its vertices are their numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/graph_store.h"

// Longer names keep their first bytes (whole UTF-8 characters) and a mark that they were cut.
inline constexpr int kVertexNameBytes = 64;

struct VertexName {
  uint8_t length;  // 0: the vertex has no name, it is shown by its number
  bool cut;
  char bytes[kVertexNameBytes];
};

struct VertexNames {
  bool named;                      // false: every vertex is known by its number alone
  VertexName of[MaxVertices + 1];  // entry v for vertex v; entry 0 unused
};

void ClearVertexNames(VertexNames& names);
void SetVertexName(VertexNames& names, uint8_t v, std::string_view text);

// The name of v as kept (cut when it was long); empty when v has none.
std::string_view NameBytes(const VertexNames& names, uint8_t v);

// The vertex of 1..vertexCount called `name`; 0 when none is, -1 when more
// than one is (two long names that agree as far as they are kept).
int FindVertexByName(const VertexNames& names, uint8_t vertexCount, std::string_view name);
