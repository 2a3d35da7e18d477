#include "dialogue/endpoint_prompts.h"

#include "dialogue/box_texts.h"
#include "dialogue/box_writing.h"
#include "platform/console/text_console.h"

namespace {

// Each answer takes its whole line: a second number typed on it is dropped.
uint8_t AskVertex(TextConsole& console, BoxLines box, uint8_t vertexCount) {
  return static_cast<uint8_t>(
      AskNumber(console, box, 40, 3, 1, vertexCount, &TextConsole::ReadNumberLine));
}

}  // namespace

void AskEndpoints(TextConsole& console, uint8_t vertexCount, uint8_t& startVertex,
                  uint8_t& endVertex) {
  ClearScreen(console);
  console.SetWindow(18, 9, 62, 13);
  console.SetBackground(7);  // the text colour is still 0
  startVertex = AskVertex(console, kStartBox, vertexCount);
  endVertex = AskVertex(console, kEndBox, vertexCount);
}
