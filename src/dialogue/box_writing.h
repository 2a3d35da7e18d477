#pragma once
// Boxes go on screen as whole lines from (1,2) of the freshly cleared window,
// each line one output statement ending in a line end.

#include <cstdint>

#include "platform/console/box_lines.h"
#include "platform/console/text_console.h"

// Sets the window `placed` goes in.
void SetBoxWindow(TextConsole& console, const PlacedBox& placed);

// Clears the current window and writes `box` into it.
void ShowBox(TextConsole& console, const TextBox& box);

// How a prompt reads its number: ReadNumber leaves the rest of the line for the
// next read, ReadNumberLine drops it.
using NumberRead = int32_t (TextConsole::*)();

// Shows `box` and reads at (fieldX, fieldY) of the window until the number, taken
// whole as a signed 32-bit value, lies in lowest..highest; returns it.
int32_t AskNumber(TextConsole& console, const TextBox& box, int fieldX, int fieldY, int32_t lowest,
                  int32_t highest, NumberRead read);
