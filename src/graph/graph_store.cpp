/*
 * Keeps an undirected graph as bit rows, setting and clearing both ends of an edge together.
 */
#include "graph/graph_store.h"

#include <bit>
#include <cstring>

void ClearGraph(Graph& graph) {
  std::memset(&graph, 0, sizeof graph);
}

void AddEdge(Graph& graph, uint8_t u, uint8_t v) {
  // For v = 10 this is byte 1, bit 2.
  Row(graph, u).bits[v >> 3] |= static_cast<uint8_t>(1u << (v & 7));
  Row(graph, v).bits[u >> 3] |= static_cast<uint8_t>(1u << (u & 7));
}

void RemoveEdge(Graph& graph, uint8_t u, uint8_t v) {
  Row(graph, u).bits[v >> 3] &= static_cast<uint8_t>(~(1u << (v & 7)));
  Row(graph, v).bits[u >> 3] &= static_cast<uint8_t>(~(1u << (u & 7)));
}

int EdgeCount(uint8_t vertexCount, const Graph& graph) {
  int ends = 0;
  for (int v = 1; v <= vertexCount; ++v) {
    for (const uint8_t byte : Row(graph, static_cast<uint8_t>(v)).bits) ends += std::popcount(byte);
  }
  // Symmetric rows count each edge from both ends, hence the halving.
  return ends / 2;
}
