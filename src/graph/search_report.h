#pragma once
// The framed report of a route search on the text screen: the route found
// (positions 1..length of `route`) or the end vertex being out of reach.
// Leaves the window the whole screen and the text colour light green.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;

void ShowSearchResult(TextConsole& console, uint8_t start, uint8_t end, bool found,
                      const Route& route);
