#include "picture/draw_graph.h"

#include <charconv>

#include "picture/picture_prompt.h"
#include "picture/vertex_layout.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

namespace {

// Where the graphics screen would look for driver files; this back end needs none.
constexpr char DriverDirectory[] = "c:\\tuv\\drv";

constexpr uint8_t kEsc = 27;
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

// The graph comes by value: the picture reads a copy of its own, whatever the caller does after.
// cppcheck-suppress passedByValue
void DrawGraph(TextConsole& console, GraphicsScreen& graphics, uint8_t vertexCount, Graph graph) {
  ShowPicturePrompt(console);
  if (console.WaitKey() == kEsc) return;  // a key's first part 0 is not Esc: it draws

  DrawPicture(graphics, vertexCount, graph);
  console.WaitKey();  // any key, Esc included; a key's second part closes it at once
  graphics.Close();
}

void DrawPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph) {
  graphics.Start(DriverDirectory);
  // Without a graphics screen these still answer, and the first setting below ends the program.
  VertexPoints points;
  LayOutVertices(graphics.MaxX(), graphics.MaxY(), vertexCount, points);
  DrawEdges(graphics, vertexCount, graph, points);
  DrawVertices(graphics, vertexCount, points);
}
