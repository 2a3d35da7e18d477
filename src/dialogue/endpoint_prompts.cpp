#include "dialogue/endpoint_prompts.h"

#include "dialogue/box_writing.h"
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "platform/console/text_console.h"

namespace {

// Each answer takes its whole line: a second number typed on it is dropped.
uint8_t AskVertex(TextConsole& console, const PromptBox& prompt, uint8_t vertexCount) {
  return static_cast<uint8_t>(AskNumber(console, prompt.placed.box, prompt.fieldX, prompt.fieldY, 1,
                                        vertexCount, &TextConsole::ReadNumberLine));
}

}  // namespace

void AskEndpoints(TextConsole& console, const DialogueTexts& texts, uint8_t vertexCount,
                  uint8_t& startVertex, uint8_t& endVertex) {
  ClearScreen(console);
  // Both questions share one box, and so one window.
  const PromptBox start = StartBox(texts);
  SetBoxWindow(console, start.placed);
  console.SetBackground(7);  // the text colour is still 0
  startVertex = AskVertex(console, start, vertexCount);
  endVertex = AskVertex(console, EndBox(texts), vertexCount);
}
