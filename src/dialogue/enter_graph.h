#pragma once
// The graph entry of every pass: the vertex count, then vertex by vertex the
// higher-numbered neighbours, each edge typed once at its lower end. Numbers are
// read one at a time from the typed line, so one line can hold several of them.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;
class DialogueTexts;

// Sets vertexCount, empties both graphs and fills inputGraph. Leaves the
// neighbour window (23,10)-(58,15) current, background 7, text colour 0.
void EnterGraph(TextConsole& console, const DialogueTexts& texts, uint8_t& vertexCount,
                Graph& inputGraph, Graph& routeGraph);
