#pragma once
// One frame of the walk on the graphics screen: the whole graph in the
// picture's layout as the walk leaves it after some of its steps. Edges not
// used yet are blue, edges used up and left behind light cyan, the current
// route's edges red; the current vertex's disc is yellow, a vertex the walk
// can no longer enter (no edge left, not on the route) dark grey with a white
// label, every other disc white with a red label; the step counter ("12/40")
// stands in the top-left corner in blue. Each colour reads on the cyan ground,
// and as a text cell's colour.
//
// A recorded walk of N steps has N + 2 frames: frame k (0..N) after k steps,
// then frame N + 1, the route picture exactly as DrawGraphPicture draws it.

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_replay.h"
#include "graph/walk_steps.h"

class GraphicsScreen;

inline constexpr int kUnusedEdgeColour = 1;    // blue
inline constexpr int kUsedUpEdgeColour = 11;   // light cyan
inline constexpr int kRouteEdgeColour = 4;     // red, as in the route picture
inline constexpr int kCurrentDiscColour = 14;  // yellow
inline constexpr int kClosedDiscColour = 8;    // dark grey
inline constexpr int kClosedLabelColour = 15;  // white
inline constexpr int kCounterColour = 1;       // blue

// Frames a walk of `steps` has: one per step taken, one before any, and the route picture.
inline int32_t WalkFrameCount(const WalkSteps& steps) {
  return steps.count + 2;
}

// The walk standing at `state` after `taken` of `total` steps, drawn over the
// cleared open screen.
void DrawWalkState(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                   const WalkState& state, int32_t taken, int32_t total);

// The route the walk holds at its end as a graph of its edges: what the
// route picture shows (none after a failure, whose route is the start alone).
void RouteEdgesOf(const WalkState& state, Graph& routeGraph);
