#pragma once
// The frames of a recorded walk, in their one order: frame k (0..N) shows the
// walk after k of its N steps (walk_frame.h), and frame N + 1 is the route
// picture exactly as DrawGraphPicture draws it. The player, the batch's PNG
// frames and its animation all show their frames through it.
//
// The stepper keeps where the walk stands and takes it on from the frame
// shown, and it keeps the frame's lines in layers rather than drawing them
// anew: edges only ever go from unused to used, so a pixel is red where a
// route edge passes, else light cyan where any used edge passes, else blue
// where any edge passes at all. Only the route's lines are drawn again each
// frame; the discs, labels and counter are drawn over the layers as always.
// What it shows is pixel for pixel what DrawWalkState draws from nothing.

#include <cstdint>

#include "graph/graph_store.h"
#include "graph/walk_replay.h"
#include "graph/walk_steps.h"
#include "picture/vertex_layout.h"
#include "platform/graphics/pixel_image.h"

class GraphicsScreen;

// What a stepper works in, some 1.3 MB: the caller keeps it off the stack,
// one for each walk it plays or writes, so that no two share it.
struct FrameStepperBuffers {
  WalkState walk;
  Graph routeEdges;      // the route picture's edges
  PixelImage everyEdge;  // every edge of the graph in the unused colour, 0 elsewhere
  PixelImage used;       // 1 where an edge used so far passes
  PixelImage route;      // 1 where an edge of the current route passes
  PixelImage edges;      // the frame's lines in their colours
};

class FrameStepper {
 public:
  // Starts before the first step; nothing is drawn yet.
  FrameStepper(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
               const WalkSteps& steps, FrameStepperBuffers& buffers);

  int32_t Count() const { return steps_.count + 2; }
  int32_t RoutePicture() const { return steps_.count + 1; }  // the last frame
  int32_t Steps() const { return steps_.count; }
  int32_t Shown() const { return shown_; }  // -1 before the first

  // Draws frame `frame` over the open screen. The walk only goes on: a frame
  // before the one shown is drawn as the one shown.
  void Show(int32_t frame);

 private:
  void TakeSteps(int32_t taken);
  void DrawLayers();

  GraphicsScreen& graphics_;
  uint8_t vertexCount_;
  const Graph& inputGraph_;
  const WalkSteps& steps_;
  FrameStepperBuffers& buffers_;
  VertexPoints points_;
  int32_t taken_ = 0;
  int32_t shown_ = -1;
};
