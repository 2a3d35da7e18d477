#pragma once
// Runs a program on the controlling terminal: raw mode, the renderer as the
// console's view, the key decoder as its keyboard, signals, resize, and the
// restore on every way out. Returns the process exit code.

class TextConsole;

using ConsoleProgram = void (*)(TextConsole& console);

int RunInTerminal(ConsoleProgram program);
