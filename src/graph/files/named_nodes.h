#pragma once
// The graph of a format that lists its nodes by name and then joins them by
// name (GML, GraphML, node-link JSON): each node declared once, each edge or
// arc between declared nodes. Names are numbered as vertex_numbering.h says,
// so these formats number their vertices as DOT and edge lists do.
//
// A fault is a line of the file and what is wrong there.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graph/files/vertex_numbering.h"
#include "graph/graph_store.h"

struct GraphFile;

struct FileFault {
  int line = 0;
  std::string what;
};

class NamedNodes {
 public:
  // `key` is how edges refer to the node (its id), `name` what it is called
  // (an id, or a label). Each is one node's alone: a second is a fault, as
  // is a 256th node.
  [[nodiscard]] bool Declare(std::string_view key, std::string_view name, int line,
                             FileFault& fault);
  // The node an edge names by its key; 0 (and the fault) when none is declared.
  [[nodiscard]] uint8_t Find(std::string_view key, int line, FileFault& fault) const;
  // An edge, or an arc taken as one; a second of the same pair is the same
  // edge. A self-loop is a fault.
  [[nodiscard]] bool Join(uint8_t u, uint8_t v, int line, FileFault& fault);

  int Count() const { return ids_.Count(); }
  // The graph in its settled numbering, names and typing filled in.
  void Finish(GraphFile& out) const;

 private:
  // Keys looked up by a view of the file's text.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  VertexIds ids_;
  std::unordered_map<std::string, uint8_t, KeyHash, std::equal_to<>> byKey_;
  Graph graph_{};
};

// How a key or name reads in a message.
std::string ShownName(std::string_view name);

// The refusal of a directed graph read without --undirected: `what` names the
// mark in the file ("'directed 1'").
std::string DirectedRefusal(std::string_view what);
