#pragma once
// Runs a program on the controlling terminal: raw mode, the renderer as the
// console's view, the key decoder as its keyboard, signals, resize, and the
// restore on every way out. Returns the process exit code.

#include "platform/graphics/program_entry.h"

int RunInTerminal(const PlatformProgram& program);
