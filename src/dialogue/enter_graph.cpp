#include "dialogue/enter_graph.h"

#include "dialogue/box_texts.h"
#include "dialogue/box_writing.h"
#include "platform/console/text_console.h"

namespace {

uint8_t AskVertexCount(TextConsole& console) {
  ClearScreen(console);
  console.SetWindow(16, 9, 63, 13);
  console.SetBackground(2);
  console.SetForeground(0);
  return static_cast<uint8_t>(
      AskNumber(console, kCountBox, 41, 3, 1, MaxVertices, &TextConsole::ReadNumber));
}

void ShowHowTo(TextConsole& console) {
  console.SetWindow(12, 10, 69, 16);
  console.SetBackground(2);
  ShowBox(console, kHowToBox);
  console.WaitKey();
}

void ShowNeighbourBox(TextConsole& console, uint8_t vertex) {
  console.ClearWindow();
  console.MoveCursor(1, 2);
  console.WriteLine(kNeighbourTop);
  console.WriteLine(kNeighbourHead, Padded(int{vertex}, kVertexNumberWidth), kNeighbourTail);
  console.WriteLine(kNeighbourField);
  console.WriteLine(kNeighbourBottom);
}

// Blanks what the last number echoed in the field (window columns 28..33).
void ClearNeighbourField(TextConsole& console) {
  console.MoveCursor(28, 4);
  console.WriteLine(kNeighbourFieldBlanks);
  console.MoveCursor(30, 4);
}

// Reads neighbours of `vertex` up to a 0. Only higher vertices count: a lower one
// was typed at its own list; anything else out of range is passed over silently.
void AskNeighbours(TextConsole& console, uint8_t vertex, uint8_t vertexCount, Graph& graph) {
  ShowNeighbourBox(console, vertex);
  console.MoveCursor(30, 4);
  int32_t neighbour;
  do {
    neighbour = console.ReadNumber();
    if (neighbour > vertex && neighbour <= vertexCount)
      AddEdge(graph, vertex, static_cast<uint8_t>(neighbour));
    ClearNeighbourField(console);
  } while (neighbour != 0);
}

}  // namespace

void EnterGraph(TextConsole& console, uint8_t& vertexCount, Graph& inputGraph, Graph& routeGraph) {
  vertexCount = AskVertexCount(console);
  ClearScreen(console);
  ClearGraph(inputGraph);
  ClearGraph(routeGraph);
  ShowHowTo(console);
  ClearScreen(console);
  console.SetWindow(23, 10, 58, 15);
  console.SetBackground(7);
  for (int vertex = 1; vertex < vertexCount; ++vertex)
    AskNeighbours(console, static_cast<uint8_t>(vertex), vertexCount, inputGraph);
}
