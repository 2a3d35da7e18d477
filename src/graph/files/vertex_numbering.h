#pragma once
// From the ids a graph file gives its vertices to the vertex numbers 1..255.
// A reader hands every id to VertexIds as it meets it and works with the
// numbers it gets back, in order of first appearance; once the whole file is
// read, the numbering is settled from all the ids together:
//
// - every id a whole number 1..255: the numbers are the vertices, and the
//   count is the highest (files that number their vertices read as always);
// - every id a whole number, 0 or above 255 among them: in ascending order
//   from 1, so 0..9 become 1..10;
// - otherwise: in order of first appearance, as Graphviz keeps its nodes.
//
// The graph built on the first-appearance numbers is then renumbered, and the
// ids are kept as the vertices' names unless they are the numbers themselves.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graph/graph_store.h"
#include "graph/vertex_names.h"

enum class Numbering : uint8_t { kByNumber, kAscending, kFirstAppearance };

// An id written as a whole number: "0", or digits without a leading zero.
// "07", "+7" and "7.0" are ids of their own, as in Graphviz.
bool IsWholeNumber(std::string_view id);

class VertexIds {
 public:
  // The first-appearance number of `id` (1..255); 0 when it would be a 256th vertex.
  uint8_t Add(std::string_view id);
  int Count() const { return count_; }
  std::string_view Id(uint8_t number) const { return ids_[number]; }

  // How the ids as a whole are numbered.
  Numbering Settle() const;
  // The id's number 1..255 when every id is one (kByNumber).
  static uint8_t NumberOf(std::string_view id);

  // Moves `graph`, built on first-appearance numbers, to the settled numbers
  // and keeps the names. Returns the highest vertex number (0 without ids).
  int Renumber(Graph& graph, VertexNames& names) const;

  // How an id reads in a message: a whole number as it is, anything else quoted.
  static std::string Shown(std::string_view id);
  // The fault when Add gives 0 for `id`: "vertex ID would be a 256th vertex (at most 255)".
  static std::string OverLimit(std::string_view id);

 private:
  // Looked up by a view of the file's bytes: a string is made only for a new id.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  // Ids that are the numbers 1..255, by far the most common, skip the hashing.
  uint8_t byNumber_[MaxVertices + 1] = {};
  std::unordered_map<std::string, uint8_t, IdHash, std::equal_to<>> numbers_;
  std::string ids_[MaxVertices + 1];
  int count_ = 0;
};
