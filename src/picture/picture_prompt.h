#pragma once
// The picture's Esc/Enter prompt box: in Russian window (21,19)-(59,23), black
// on brown. Only the window is cleared, so a search report above it stays on
// screen.

#include "platform/console/box_lines.h"

class TextConsole;

// The prompt's box and window, as wide as its texts make it.
PlacedBox PicturePromptBox();

void ShowPicturePrompt(TextConsole& console);
