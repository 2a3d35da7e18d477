#pragma once
// A stored graph written out in the typed format, as the readers take it back:
// a comment line, the vertex count, then one line for each vertex 1..n-1 with
// its higher neighbours in ascending order and the closing 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/graph_store.h"

// `comment` is one line of plain text, written after "# "; a line end in it
// is written as a blank, so it cannot end the comment early.
std::string TypedGraphText(uint8_t vertexCount, const Graph& graph, std::string_view comment);
