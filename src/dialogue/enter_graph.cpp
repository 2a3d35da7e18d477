#include "dialogue/enter_graph.h"

#include <string_view>

#include "dialogue/box_writing.h"
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "platform/console/text_console.h"

namespace {

uint8_t AskVertexCount(TextConsole& console, const DialogueTexts& texts) {
  ClearScreen(console);
  const PromptBox count = CountBox(texts);
  SetBoxWindow(console, count.placed);
  console.SetBackground(2);
  console.SetForeground(0);
  return static_cast<uint8_t>(AskNumber(console, count.placed.box, count.fieldX, count.fieldY, 1,
                                        MaxVertices, &TextConsole::ReadNumber));
}

void ShowHowTo(TextConsole& console, const DialogueTexts& texts) {
  const PlacedBox howTo = HowToBox(texts);
  SetBoxWindow(console, howTo);
  console.SetBackground(2);
  ShowBox(console, howTo.box);
  console.WaitKey();
}

// Blanks what the last number echoed in the field (in Russian, window columns 28..33).
void ClearNeighbourField(TextConsole& console, const PromptBox& neighbours) {
  console.MoveCursor(neighbours.fieldX - 2, neighbours.fieldY);
  console.WriteLine(Padded(std::string_view(), kNeighbourFieldBlanks));
  console.MoveCursor(neighbours.fieldX, neighbours.fieldY);
}

// Reads neighbours of `vertex` up to a 0. Only higher vertices count: a lower one
// was typed at its own list; anything else out of range is passed over silently.
void AskNeighbours(TextConsole& console, const DialogueTexts& texts, uint8_t vertex,
                   uint8_t vertexCount, Graph& graph) {
  const PromptBox neighbours = NeighbourBox(texts, vertex);
  ShowBox(console, neighbours.placed.box);
  console.MoveCursor(neighbours.fieldX, neighbours.fieldY);
  int32_t neighbour;
  do {
    neighbour = console.ReadNumber();
    if (neighbour > vertex && neighbour <= vertexCount)
      AddEdge(graph, vertex, static_cast<uint8_t>(neighbour));
    ClearNeighbourField(console, neighbours);
  } while (neighbour != 0);
}

}  // namespace

void EnterGraph(TextConsole& console, const DialogueTexts& texts, uint8_t& vertexCount,
                Graph& inputGraph, Graph& routeGraph) {
  vertexCount = AskVertexCount(console, texts);
  ClearScreen(console);
  ClearGraph(inputGraph);
  ClearGraph(routeGraph);
  ShowHowTo(console, texts);
  ClearScreen(console);
  SetBoxWindow(console, NeighbourBox(texts, 1).placed);  // every vertex's box is as wide
  console.SetBackground(7);
  for (int vertex = 1; vertex < vertexCount; ++vertex)
    AskNeighbours(console, texts, static_cast<uint8_t>(vertex), vertexCount, inputGraph);
}
