#pragma once
// The shape of a program that runs on the platform: the text console and the
// graphics screen, both owned by whoever runs it (the terminal session, a test).

#include "platform/console/program_end.h"

class TextConsole;
class GraphicsScreen;

using PlatformProgram = void (*)(TextConsole& console, GraphicsScreen& graphics);

// Runs `program` to its end: how it ended, a return counting as Esc.
ProgramEnd RunToEnd(PlatformProgram program, TextConsole& console, GraphicsScreen& graphics);
