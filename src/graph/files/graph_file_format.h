#pragma once
// The graph file formats and the options of reading, which the table of
// formats (graph_formats.h) and the graph file module share.

#include <cstdint>

// Every format read; graph_formats.cpp has a row for each.
enum class GraphFileFormat : uint8_t {
  kTyped,
  kDot,
  kEdges,
  kCsv,
  kAdjlist,
  kMultilineAdjlist,
  kPajek,
  kDimacs,
  kGml,
  kGraphml,
  kJson,
};

// How a file is read beyond its format.
struct GraphReadOptions {
  bool undirected = false;  // --undirected: a directed graph's arcs read as edges
};
