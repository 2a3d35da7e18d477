#include "picture/graph_drawing.h"

#include <charconv>
#include <string_view>

#include "picture/vertex_layout.h"
#include "platform/graphics/graphics_screen.h"

namespace {

constexpr int kGroundColour = 3;  // cyan
constexpr int kLineColour = 4;    // red: lines and labels
constexpr int kDiscColour = 15;   // white: outline and inside
constexpr int kDiscRadius = 10;

void DrawEdges(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph,
               const VertexPoints& points) {
  graphics.SetBackgroundColour(kGroundColour);
  graphics.SetColour(kLineColour);
  // Each edge is held in both rows, so it is drawn once from each end.
  for (int v = 1; v <= vertexCount; ++v)
    for (int w = 1; w <= vertexCount; ++w)
      if (HasNeighbour(graph, static_cast<uint8_t>(v), static_cast<uint8_t>(w)))
        graphics.Line(points.at[v].x, points.at[v].y, points.at[w].x, points.at[w].y);
}

// Vertex by vertex, so a later disc covers what it overlaps of earlier discs and labels.
void DrawVertices(GraphicsScreen& graphics, uint8_t vertexCount, const VertexPoints& points) {
  graphics.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
  for (int v = 1; v <= vertexCount; ++v) {
    graphics.SetColour(kDiscColour);
    graphics.SetFillSolid(kDiscColour);
    graphics.PieSlice(points.at[v].x, points.at[v].y, 0, 360, kDiscRadius);
    char label[3];
    const auto written = std::to_chars(label, label + sizeof label, v);
    graphics.SetColour(kLineColour);
    graphics.WriteText(points.at[v].x, points.at[v].y,
                       std::string_view(label, static_cast<std::size_t>(written.ptr - label)));
  }
}

}  // namespace

void DrawGraphPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph) {
  // Without a graphics screen these still answer, and the first setting below ends the program.
  VertexPoints points;
  LayOutVertices(graphics.MaxX(), graphics.MaxY(), vertexCount, points);
  DrawEdges(graphics, vertexCount, graph, points);
  DrawVertices(graphics, vertexCount, points);
}
