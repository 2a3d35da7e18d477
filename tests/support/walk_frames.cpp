#include "support/walk_frames.h"

#include "graph/walk_replay.h"
#include "picture/graph_drawing.h"
#include "picture/walk_frame.h"
#include "platform/graphics/graphics_screen.h"

void DrawWalkFrame(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                   const WalkSteps& steps, int32_t frame, const VertexNameLabels* names) {
  static WalkState state;  // 40 KB: kept off the stack
  const int32_t taken = frame < steps.count ? frame : steps.count;
  ReplayWalk(state, inputGraph, steps, taken);
  if (frame <= steps.count) {
    DrawWalkState(graphics, vertexCount, inputGraph, state, taken, steps.count, names);
    return;
  }
  static Graph routeGraph;
  RouteEdgesOf(state, routeGraph);
  graphics.ClearDevice();
  DrawGraphPicture(graphics, vertexCount, routeGraph, names);
}
