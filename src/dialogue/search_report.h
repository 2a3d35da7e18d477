#pragma once
// The framed report of a route search on the text screen: the route found
// (positions 1..length of `route`) or the end vertex being out of reach.
// Leaves the window the whole screen and the text colour light green.

#include <cstdint>

#include "graph/graph_store.h"
#include "platform/console/box_lines.h"

class TextConsole;
class DialogueTexts;

void ShowSearchResult(TextConsole& console, const DialogueTexts& texts, uint8_t start, uint8_t end,
                      bool found, const Route& route);

// The columns the report's box takes: 16..65 in Russian, wider when its texts
// need it, about the same middle; `fits` is false when they leave the screen.
WindowColumns SearchReportColumns(const DialogueTexts& texts);
