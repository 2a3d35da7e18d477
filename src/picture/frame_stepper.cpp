#include "picture/frame_stepper.h"

#include <algorithm>
#include <cstring>

#include "picture/graph_drawing.h"
#include "picture/vertex_label.h"
#include "picture/walk_frame.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/line_drawing.h"

namespace {

void MarkLine(PixelImage& layer, const VertexPoints& points, uint8_t v, uint8_t w, uint8_t colour) {
  DrawLine(layer, points.at[v].x, points.at[v].y, points.at[w].x, points.at[w].y, colour);
}

}  // namespace

std::string FrameStepWords(const WalkSteps& steps, const VertexNames* names, int32_t frame) {
  if (frame < 1 || frame > steps.count) return "";
  const WalkStep& step = steps.steps[frame - 1];
  if (names == nullptr || !names->named) return std::string(FormatStep(step).View());
  return std::string(StepWord(step.kind)) + " " + VertexLabel(*names, step.from) + " " +
         VertexLabel(*names, step.to);
}

FrameStepper::FrameStepper(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& inputGraph,
                           const WalkSteps& steps, FrameStepperBuffers& buffers,
                           const VertexNameLabels* names)
    : graphics_(graphics),
      vertexCount_(vertexCount),
      inputGraph_(inputGraph),
      steps_(steps),
      buffers_(buffers),
      names_(names) {
  BeginWalk(buffers_.walk, inputGraph_, steps_.start);
  LayOutVertices(graphics_.MaxX(), graphics_.MaxY(), vertexCount_, points_);
  std::memset(&buffers_.everyEdge, 0, sizeof buffers_.everyEdge);
  std::memset(&buffers_.usedFromHigh, 0, sizeof buffers_.usedFromHigh);
  std::memset(&buffers_.usedFromLow, 0, sizeof buffers_.usedFromLow);
  // The last step's line first, so that where lines cross the earliest step is kept.
  for (int32_t i = steps_.count - 1; i >= 0; --i) {
    const WalkStep& step = steps_.steps[i];
    if (step.kind != StepKind::kForward) continue;
    const auto after = static_cast<uint32_t>(i + 1);
    MarkLine(buffers_.usedFromHigh, points_, step.from, step.to, static_cast<uint8_t>(after >> 8));
    MarkLine(buffers_.usedFromLow, points_, step.from, step.to, static_cast<uint8_t>(after & 0xFF));
  }
  for (int v = 1; v <= vertexCount_; ++v)
    for (int w = v + 1; w <= vertexCount_; ++w)
      if (HasNeighbour(inputGraph_, static_cast<uint8_t>(v), static_cast<uint8_t>(w)))
        MarkLine(buffers_.everyEdge, points_, static_cast<uint8_t>(v), static_cast<uint8_t>(w),
                 kUnusedEdgeColour);
}

void FrameStepper::TakeSteps(int32_t taken) {
  if (taken < taken_) {
    ReplayWalk(buffers_.walk, inputGraph_, steps_, taken);
    taken_ = taken;
  }
  for (; taken_ < taken; ++taken_) TakeStep(buffers_.walk, steps_.steps[taken_]);
}

// Red over light cyan over blue, as the frame drawn from nothing layers them.
void FrameStepper::DrawLayers() {
  std::memset(&buffers_.route, 0, sizeof buffers_.route);
  const Route& route = buffers_.walk.route;
  for (int p = 1; p < route.length; ++p)
    MarkLine(buffers_.route, points_, route.vertices[p], route.vertices[p + 1], 1);
  const uint8_t* every = &buffers_.everyEdge.pixels[0][0];
  const uint8_t* high = &buffers_.usedFromHigh.pixels[0][0];
  const uint8_t* low = &buffers_.usedFromLow.pixels[0][0];
  const uint8_t* onRoute = &buffers_.route.pixels[0][0];
  uint8_t* out = &buffers_.edges.pixels[0][0];
  // 0 (never used) wraps to the largest value, after every step.
  const auto taken = static_cast<uint32_t>(taken_);
  for (int i = 0; i < kGraphicsWidth * kGraphicsHeight; ++i) {
    const uint32_t usedFrom = ((uint32_t{high[i]} << 8) | low[i]) - 1;
    const uint8_t usedOrEvery = usedFrom < taken ? uint8_t{kUsedUpEdgeColour} : every[i];
    out[i] = onRoute[i] != 0 ? uint8_t{kRouteEdgeColour} : usedOrEvery;
  }
}

void FrameStepper::Show(int32_t frame) {
  frame = std::clamp(frame, 0, RoutePicture());
  TakeSteps(std::min(frame, steps_.count));
  shown_ = frame;
  graphics_.ClearDevice();
  if (frame <= steps_.count) {
    DrawLayers();
    graphics_.SetBackgroundColour(kGroundColour);
    graphics_.PutImage(buffers_.edges);
    DrawOverTheEdges(graphics_, vertexCount_, buffers_.walk, points_, taken_, steps_.count, names_);
    return;
  }
  RouteEdgesOf(buffers_.walk, buffers_.routeEdges);
  DrawGraphPicture(graphics_, vertexCount_, buffers_.routeEdges, names_);
}
