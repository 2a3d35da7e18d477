#pragma once
// The picture itself, on an open graphics screen as a start leaves it: the
// edges as red lines on cyan, then the vertices as numbered white discs. No
// prompt, no key: the dialogue's picture and the last frame of a walk share it.

#include <cstdint>

#include "graph/graph_store.h"

class GraphicsScreen;

void DrawGraphPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph);
