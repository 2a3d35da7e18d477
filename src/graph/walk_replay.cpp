/*
 * Rebuilds where a walk stands by applying its recorded steps, in order, to a copy of the entered
 * graph.
 */
#include "graph/walk_replay.h"

void BeginWalk(WalkState& state, const Graph& inputGraph, uint8_t start) {
  state.remaining = inputGraph;
  state.route.length = 1;
  state.route.vertices[1] = start;
  state.current = start;
}

void TakeStep(WalkState& state, const WalkStep& step) {
  if (step.kind == StepKind::kForward) {
    RemoveEdge(state.remaining, step.from, step.to);
    if (state.route.length < kMaxRoutePositions)
      state.route.vertices[++state.route.length] = step.to;
  } else if (state.route.length > 1) {
    // The edge stays used up; only the route shrinks, and never below its start.
    --state.route.length;
  }
  // Read after the route has changed, so it matches the last position.
  state.current = state.route.vertices[state.route.length];
}

void ReplayWalk(WalkState& state, const Graph& inputGraph, const WalkSteps& steps, int32_t taken) {
  BeginWalk(state, inputGraph, steps.start);
  for (int32_t i = 0; i < taken && i < steps.count; ++i) TakeStep(state, steps.steps[i]);
}
