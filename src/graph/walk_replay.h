#pragma once
// Where a recorded walk stands after some of its steps: the edges it has not
// used yet, the route it holds and the vertex it stands on. Built from the
// steps alone, so a picture of any moment of the walk needs only the entered
// graph and the record.

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_steps.h"

struct WalkState {
  Graph remaining;  // the entered graph without the edges used so far
  Route route;      // positions 1..length; the last is the current vertex
  uint8_t current;
};

// Before the first step: every edge remains, the route is the start alone.
void BeginWalk(WalkState& state, const Graph& inputGraph, uint8_t start);
// Forward uses up the step's edge and adds its end to the route; back drops
// the route's last position.
void TakeStep(WalkState& state, const WalkStep& step);
// BeginWalk, then the record's first `taken` steps.
void ReplayWalk(WalkState& state, const Graph& inputGraph, const WalkSteps& steps, int32_t taken);
