#pragma once
// Everything a run of the dialogue keeps, in one plain record. It starts at
// zero: RunDialogue zeroes it before anything else, so every run, a test's
// included, begins from the same state.

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_steps.h"

struct ProgramState {
  uint8_t vertexCount;  // 1..255 once the first pass has asked for it
  Graph inputGraph;     // the graph typed in this pass
  Graph routeGraph;     // the edges of the route found in this pass
  Route route;
  uint8_t startVertex;  // 1..vertexCount
  uint8_t endVertex;
  WalkSteps walk;  // the search's steps, kept only when the walk is to be played
};
