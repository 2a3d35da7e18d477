#pragma once
// The dialogue's framed boxes, built from their texts in the user's language
// by the rules the Russian boxes follow, so that each Russian box comes out
// exactly as it always was and a translated one looks like it: the frames,
// the blanks inside, the fields after the prompts, the place on the screen.

#include <cstdint>

#include "platform/console/box_lines.h"

// A prompt's box and where its number is typed, in window positions.
struct PromptBox {
  PlacedBox placed;
  int fieldX;
  int fieldY;
};

PlacedBox TitleBox();
PlacedBox FirstGateBox();
PromptBox CountBox();
PlacedBox HowToBox();
PlacedBox ContinueGateBox();
PromptBox StartBox();
PromptBox EndBox();
// The picture prompt's box (picture_prompt.h) with its key words.
PlacedBox DrawPromptBox();

// The box asking for the neighbours of `vertex`. Its field is where the echo
// goes; fieldX - 2 is where the blanks that clear the field start.
PromptBox NeighbourBox(uint8_t vertex);
inline constexpr int kNeighbourFieldBlanks = 6;
