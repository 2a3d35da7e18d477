#pragma once
// The frames of a recorded walk, in their one order: frame k (0..N) shows the
// walk after k of its N steps (walk_frame.h), and frame N + 1 is the route
// picture exactly as DrawGraphPicture draws it. The player, the batch's PNG
// frames and its animation all show their frames through it.
//
// Any frame is drawn directly, forward or back. The stepper keeps where the
// walk stands and takes it on from the frame shown (going back, it replays
// the record's steps on the walk's state alone, which draws nothing), and it
// keeps the frame's lines in layers rather than drawing them anew: each pixel
// knows the first step after which a used edge passes it, so a pixel is red
// where a route edge passes, else light cyan where an edge used by the frame's
// step passes, else blue where any edge passes at all. Only the route's lines
// are drawn again each frame; the discs, labels and counter are drawn over the
// layers as always. What it shows is pixel for pixel what DrawWalkState draws
// from nothing.

#include <cstdint>
#include <string>

#include "graph/graph_store.h"
#include "graph/vertex_names.h"
#include "graph/walk_replay.h"
#include "graph/walk_steps.h"
#include "picture/vertex_layout.h"
#include "platform/graphics/pixel_image.h"

class GraphicsScreen;
class VertexNameLabels;

// The step behind frame `frame` in the words of a --trace line: "forward 1 2",
// "back 2 1", the vertices by name where `names` gives them names; empty for
// the first frame, before any step, and for the route picture.
std::string FrameStepWords(const WalkSteps& steps, const VertexNames* names, int32_t frame);

// What a stepper works in, some 1.6 MB: the caller keeps it off the stack,
// one for each walk it plays or writes, so that no two share it.
struct FrameStepperBuffers {
  WalkState walk;
  Graph routeEdges;      // the route picture's edges
  PixelImage everyEdge;  // every edge of the graph in the unused colour, 0 elsewhere
  // Where used edges pass, the fewest steps after which one does (high and
  // low byte, a walk has fewer than 65536 steps); 0 where none ever does.
  PixelImage usedFromHigh;
  PixelImage usedFromLow;
  PixelImage route;  // 1 where an edge of the current route passes
  PixelImage edges;  // the frame's lines in their colours
};

class FrameStepper {
 public:
  // Starts before the first step; nothing is drawn yet. `names`: beside the
  // discs of every frame (null: none), kept by the caller while it steps.
  FrameStepper(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
               const WalkSteps& steps, FrameStepperBuffers& buffers, const VertexNameLabels* names);

  int32_t Count() const { return steps_.count + 2; }
  int32_t RoutePicture() const { return steps_.count + 1; }  // the last frame
  int32_t Steps() const { return steps_.count; }
  int32_t Shown() const { return shown_; }  // -1 before the first
  // The step behind the frame shown, as FrameStepWords writes it.
  std::string ShownStepWords(const VertexNames* names) const {
    return FrameStepWords(steps_, names, shown_);
  }

  // Draws frame `frame` (clamped to 0..RoutePicture()) over the open screen.
  void Show(int32_t frame);

 private:
  void TakeSteps(int32_t taken);
  void DrawLayers();

  GraphicsScreen& graphics_;
  uint8_t vertexCount_;
  const Graph& inputGraph_;
  const WalkSteps& steps_;
  FrameStepperBuffers& buffers_;
  const VertexNameLabels* names_;
  VertexPoints points_;
  int32_t taken_ = 0;
  int32_t shown_ = -1;
};
