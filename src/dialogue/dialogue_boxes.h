#pragma once
// The dialogue's framed boxes, built from their texts in the user's language
// by the rules the Russian boxes follow, so that each Russian box comes out
// exactly as it always was and a translated one looks like it: the frames,
// the blanks inside, the fields after the prompts, the place on the screen.

#include <cstdint>

#include "platform/console/box_lines.h"

class DialogueTexts;

// A prompt's box and where its number is typed, in window positions.
struct PromptBox {
  PlacedBox placed;
  int fieldX;
  int fieldY;
};

PlacedBox TitleBox(const DialogueTexts& texts);
PlacedBox FirstGateBox(const DialogueTexts& texts);
PromptBox CountBox(const DialogueTexts& texts);
PlacedBox HowToBox(const DialogueTexts& texts);
PlacedBox ContinueGateBox(const DialogueTexts& texts);
PromptBox StartBox(const DialogueTexts& texts);
PromptBox EndBox(const DialogueTexts& texts);
// The picture prompt's box (picture_prompt.h) with its key words.
PlacedBox DrawPromptBox(const DialogueTexts& texts);

// The box asking for the neighbours of `vertex`. Its field is where the echo
// goes; fieldX - 2 is where the blanks that clear the field start.
PromptBox NeighbourBox(const DialogueTexts& texts, uint8_t vertex);
inline constexpr int kNeighbourFieldBlanks = 6;
