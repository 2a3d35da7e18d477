#pragma once
// Runs a program on the controlling terminal: raw mode, the renderer as the
// console's view, the key decoder as its keyboard, signals, resize, and the
// restore on every way out. Returns the process exit code. `words` are the
// platform's own in the user's language, kept until it returns.

#include "platform/console/platform_words.h"
#include "platform/graphics/program_entry.h"

int RunInTerminal(const PlatformWords& words, const PlatformProgram& program);
