#pragma once
// NOT THE PICTURE YET. The graph picture is still to be built; this is only its
// Esc/Enter prompt box and key wait, so that the stage reads as it will and the
// search report above the route picture's prompt stays readable until a key is
// pressed. Nothing is drawn for any key. Replace every call with DrawGraph once
// the picture exists.

#include <cstdint>

#include "graph/graph_store.h"

class TextConsole;

void DrawGraphPromptOnly(TextConsole& console, uint8_t vertexCount, Graph graph);
