#pragma once
// The picture's Esc/Enter prompt box: window (21,19)-(59,23), black on brown.
// Only the window is cleared, so a search report above it stays on screen.

class TextConsole;

void ShowPicturePrompt(TextConsole& console);
