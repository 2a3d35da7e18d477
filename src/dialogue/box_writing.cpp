/*
 * Places a window, writes a box into it and, for prompts, repeats the box until a number in range
 * is read.
 */
#include "dialogue/box_writing.h"

void SetBoxWindow(TextConsole& console, const PlacedBox& placed) {
  console.SetWindow(placed.columns.x1, placed.y1, placed.columns.x2, placed.y2);
}

void ShowBox(TextConsole& console, const TextBox& box) {
  console.ClearWindow();
  console.MoveCursor(1, 2);
  for (int i = 0; i < box.count; ++i) console.WriteLine(box.lines[i].View());
}

int32_t AskNumber(TextConsole& console, const TextBox& box, int fieldX, int fieldY, int32_t lowest,
                  int32_t highest, NumberRead read) {
  // Redrawing the box on each try also wipes the refused number. lowest must not exceed highest,
  // or no number ends the loop.
  for (;;) {
    ShowBox(console, box);
    console.MoveCursor(fieldX, fieldY);
    const int32_t number = (console.*read)();
    if (number >= lowest && number <= highest) return number;
  }
}
