#pragma once
// The picture's Esc/Enter prompt box: in Russian window (21,19)-(59,23), black
// on brown. Only the window is cleared, so a search report above it stays on
// screen.

#include <string_view>

#include "platform/console/box_lines.h"

class TextConsole;

// The prompt's box and window, as wide as its key words make it: Esc's
// `exitWord`, Enter's `drawWord`, in the user's language.
PlacedBox PicturePromptBox(std::string_view exitWord, std::string_view drawWord);

void ShowPicturePrompt(TextConsole& console, const PlacedBox& prompt);
