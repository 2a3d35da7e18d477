#include "picture/draw_graph.h"

#include "picture/graph_drawing.h"
#include "picture/picture_prompt.h"
#include "picture/walk_player.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

namespace {

// Where the graphics screen would look for driver files; this back end needs none.
constexpr char DriverDirectory[] = "c:\\tuv\\drv";

constexpr uint8_t kEsc = 27;

}  // namespace

// The graph comes by value: the picture reads a copy of its own, whatever the caller does after.
// cppcheck-suppress passedByValue
void DrawGraph(TextConsole& console, GraphicsScreen& graphics, const PlacedBox& prompt,
               uint8_t vertexCount, Graph graph, const VertexNameLabels* names,
               const WalkTrace* trace) {
  ShowPicturePrompt(console, prompt);
  if (console.WaitKey() == kEsc) return;  // a key's first part 0 is not Esc: it draws

  graphics.Start(DriverDirectory);
  // The walk plays first and leaves the screen as a start does, so the picture is drawn as always.
  if (trace != nullptr && graphics.IsOpen())
    PlayWalk(console, graphics, vertexCount, *trace, names);
  DrawGraphPicture(graphics, vertexCount, graph, names);

  console.WaitKey();  // any key, Esc included; a key's second part closes it at once
  graphics.Close();
}

void DrawPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph,
                 const VertexNameLabels* names) {
  graphics.Start(DriverDirectory);
  DrawGraphPicture(graphics, vertexCount, graph, names);
}
