#pragma once
// A deliberately plain route walk to check the real one against: its own graph
// (a matrix of bools), a vector for the route, and a scan that tests one vertex
// at a time from 1 up. It shares nothing with the program's store but the walk's
// rules: lowest remaining neighbour first, used edges deleted, step back when stuck.

#include <vector>

struct PlainEdge {
  int u;
  int v;
};

struct PlainGraph {
  int vertexCount = 0;
  bool adjacent[256][256] = {};
};

inline PlainGraph MakePlainGraph(int vertexCount, const std::vector<PlainEdge>& edges) {
  PlainGraph graph;
  graph.vertexCount = vertexCount;
  for (const PlainEdge& edge : edges) {
    graph.adjacent[edge.u][edge.v] = true;
    graph.adjacent[edge.v][edge.u] = true;
  }
  return graph;
}

struct PlainOutcome {
  bool found = false;
  std::vector<int> route;
};

// Walks `graph` itself: its used edges are gone afterwards.
inline PlainOutcome PlainWalk(PlainGraph& graph, int start, int end) {
  PlainOutcome outcome;
  outcome.route.push_back(start);
  int current = start;
  for (;;) {
    int next = 0;
    for (int j = 1; j <= graph.vertexCount; ++j) {
      if (graph.adjacent[current][j]) {
        next = j;
        break;
      }
    }
    if (next != 0) {
      graph.adjacent[current][next] = false;
      graph.adjacent[next][current] = false;
      outcome.route.push_back(next);
      current = next;
    } else if (outcome.route.size() > 1) {
      outcome.route.pop_back();
      current = outcome.route.back();
    } else {
      break;
    }
    if (current == end) break;
  }
  outcome.found = current == end;
  return outcome;
}
