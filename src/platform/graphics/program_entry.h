#pragma once
// The shape of a program that runs on the platform: the text console and the
// graphics screen, both owned by whoever runs it (the terminal session, a test).

#include <functional>

#include "platform/console/program_end.h"

class TextConsole;
class GraphicsScreen;

// A function, or an object that carries the run's own settings and state.
using PlatformProgram = std::function<void(TextConsole& console, GraphicsScreen& graphics)>;

// Runs `program` to its end: how it ended, a return counting as Esc.
ProgramEnd RunToEnd(const PlatformProgram& program, TextConsole& console, GraphicsScreen& graphics);
