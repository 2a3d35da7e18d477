#include "picture/graph_drawing.h"

#include <charconv>
#include <string_view>

#include "picture/vertex_layout.h"
#include "picture/vertex_name_labels.h"
#include "platform/graphics/graphics_screen.h"

namespace {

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
  for (int v = 1; v <= vertexCount; ++v)
    DrawNumberedDisc(graphics, points.at[v], v, kDiscColour, kLineColour);
}

}  // namespace

void DrawNumberedDisc(GraphicsScreen& graphics, VertexPoint at, int v, int discColour,
                      int labelColour) {
  graphics.SetColour(discColour);
  graphics.SetFillSolid(discColour);
  graphics.PieSlice(at.x, at.y, 0, 360, kDiscRadius);
  char label[3];
  const auto written = std::to_chars(label, label + sizeof label, v);
  graphics.SetColour(labelColour);
  graphics.WriteText(at.x, at.y,
                     std::string_view(label, static_cast<std::size_t>(written.ptr - label)));
}

void DrawGraphPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph,
                      const VertexNameLabels* names) {
  // Without a graphics screen these still answer, and the first setting below ends the program.
  VertexPoints points;
  LayOutVertices(graphics.MaxX(), graphics.MaxY(), vertexCount, points);
  DrawEdges(graphics, vertexCount, graph, points);
  DrawVertices(graphics, vertexCount, points);
  DrawVertexNames(graphics, vertexCount, names);
}
