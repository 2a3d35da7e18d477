#pragma once
// The framed report of a route search on the text screen.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;

void ShowSearchResult(TextConsole& console, uint8_t start, uint8_t end, bool found,
                      const Route& route);
