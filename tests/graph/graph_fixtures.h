#pragma once
// Graphs for the route search's tests and benchmark, as edge lists that can be
// turned into the program's Graph or the reference walk's PlainGraph.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "graph/graph_store.h"
#include "reference_walk.h"

using Edges = std::vector<PlainEdge>;

inline Graph MakeGraph(const Edges& edges) {
  Graph graph;
  ClearGraph(graph);
  for (const PlainEdge& edge : edges)
    AddEdge(graph, static_cast<uint8_t>(edge.u), static_cast<uint8_t>(edge.v));
  return graph;
}

// Every edge among vertices first..last.
inline Edges CompleteEdges(int first, int last) {
  Edges edges;
  for (int u = first; u <= last; ++u)
    for (int v = u + 1; v <= last; ++v) edges.push_back({u, v});
  return edges;
}

// `edgeCount` distinct edges among 1..vertexCount, chosen by a partial shuffle.
// Raw generator output is used rather than the standard distributions, whose
// results differ between library implementations.
inline Edges RandomEdges(std::mt19937& rng, int vertexCount, int edgeCount) {
  Edges all = CompleteEdges(1, vertexCount);
  if (edgeCount > static_cast<int>(all.size())) edgeCount = static_cast<int>(all.size());
  for (int i = 0; i < edgeCount; ++i) {
    const int pick = i + static_cast<int>(rng() % (all.size() - i));
    std::swap(all[i], all[pick]);
  }
  all.resize(edgeCount);
  return all;
}

// Positions 1..length of a route, for comparing with the reference walk.
inline std::vector<int> RouteVector(const Route& route) {
  return std::vector<int>(route.vertices + 1, route.vertices + 1 + route.length);
}
