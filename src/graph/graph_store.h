#pragma once
// The graphs of a run and the route buffer: fixed-size plain values, copied whole.
// A graph is 255 rows, one per vertex 1..255, each the set of that vertex's
// neighbours as 256 membership bits (vertex v is bit v mod 8 of byte v div 8).
// A stored graph is symmetric, has no loops, and names only vertices 1..vertexCount.

#include <cstdint>

inline constexpr int MaxVertices = 255;

struct VertexSet {
  uint8_t bits[32];
};

struct Graph {
  VertexSet rows[MaxVertices];  // row of vertex v at index v - 1
};

// A walk uses every edge at most once, so it never needs more positions than a
// complete graph on 255 vertices has edges, plus one for the start.
inline constexpr int kMaxRoutePositions = MaxVertices * (MaxVertices - 1) / 2 + 1;

struct Route {
  uint16_t length;                           // k: vertices on the route
  uint8_t vertices[kMaxRoutePositions + 1];  // positions 1..k; position 1 is the start
};

void ClearGraph(Graph& graph);
void AddEdge(Graph& graph, uint8_t u, uint8_t v);
void RemoveEdge(Graph& graph, uint8_t u, uint8_t v);

// The number of edges among vertices 1..vertexCount.
int EdgeCount(uint8_t vertexCount, const Graph& graph);

inline bool HasNeighbour(const Graph& graph, uint8_t u, uint8_t v) {
  return (graph.rows[u - 1].bits[v >> 3] >> (v & 7)) & 1;
}
// cppcheck-suppress constParameter ; the mutable row is the point
inline VertexSet& Row(Graph& graph, uint8_t v) {
  return graph.rows[v - 1];
}
inline const VertexSet& Row(const Graph& graph, uint8_t v) {
  return graph.rows[v - 1];
}
