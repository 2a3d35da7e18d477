#pragma once
// One frame of the walk on the graphics screen: the whole graph in the
// picture's layout as the walk leaves it after some of its steps. Edges not
// used yet are blue, edges used up and left behind light cyan, the current
// route's edges red; the current vertex's disc is yellow, a vertex the walk
// can no longer enter (no edge left, not on the route) dark grey with a white
// label, every other disc white with a red label; the step counter ("12/40")
// stands in the top-left corner in blue. Each colour reads on the cyan ground,
// and as a text cell's colour. Which frames a walk has, and in what order,
// is the frame stepper's (frame_stepper.h).

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_replay.h"
#include "graph/walk_steps.h"
#include "picture/vertex_layout.h"

class GraphicsScreen;
class VertexNameLabels;

inline constexpr int kUnusedEdgeColour = 1;    // blue
inline constexpr int kUsedUpEdgeColour = 11;   // light cyan
inline constexpr int kRouteEdgeColour = 4;     // red, as in the route picture
inline constexpr int kCurrentDiscColour = 14;  // yellow
inline constexpr int kClosedDiscColour = 8;    // dark grey
inline constexpr int kClosedLabelColour = 15;  // white
inline constexpr int kCounterColour = 1;       // blue

// The walk standing at `state` after `taken` of `total` steps, drawn over the
// cleared open screen; `names` beside the discs (null: none).
void DrawWalkState(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                   const WalkState& state, int32_t taken, int32_t total,
                   const VertexNameLabels* names);

// What a frame draws over its edges: the discs and labels in their colours,
// the vertices' names when they have them, then the step counter.
void DrawOverTheEdges(GraphicsScreen& graphics, uint8_t vertexCount, const WalkState& state,
                      const VertexPoints& points, int32_t taken, int32_t total,
                      const VertexNameLabels* names);

// The route the walk holds at its end as a graph of its edges: what the
// route picture shows (none after a failure, whose route is the start alone).
void RouteEdgesOf(const WalkState& state, Graph& routeGraph);
