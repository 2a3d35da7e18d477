#pragma once
// The program: title, gates, and one pass after another until Esc at a gate.

class TextConsole;

void RunProgram(TextConsole& console);
