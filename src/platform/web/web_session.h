#pragma once
// Runs a program in the web page: the page's terminal as the console's
// keyboard and view, the graphics screen's pictures as sixel images, and the
// page told how the program ended. Returns the exit code.

#include "platform/console/platform_words.h"
#include "platform/graphics/program_entry.h"

// `words`: the platform's own in the user's language, kept until it returns.
int RunInPage(const PlatformWords& words, const PlatformProgram& program);

// The program ends before it starts (a graph file refused, a bad argument): the
// page is told, with `exitCode`, which is returned. What it wrote to standard
// error is already on the page.
int EndBeforeStartInPage(int exitCode);
