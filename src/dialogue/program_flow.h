#pragma once
// The program: title, gates, and one pass after another until Esc at a gate.

class TextConsole;
class GraphicsScreen;

void RunProgram(TextConsole& console, GraphicsScreen& graphics);
