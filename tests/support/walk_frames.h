#pragma once
// Frame `frame` of a recorded walk drawn from nothing: the walk replayed from
// its start to that frame, then drawn. The program steps its frames one from
// the last; the tests hold those against this, frame by frame.

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_steps.h"

class GraphicsScreen;
class VertexNameLabels;

// Frames a walk of `steps` has: one before any step, one after each, and the route picture.
inline int32_t WalkFrameCount(const WalkSteps& steps) {
  return steps.count + 2;
}

// `frame` runs 0 .. WalkFrameCount - 1: after `frame` steps, and last the route
// picture; `names` beside the discs (null: none).
void DrawWalkFrame(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                   const WalkSteps& steps, int32_t frame, const VertexNameLabels* names = nullptr);
