#pragma once
// The picture itself, on an open graphics screen as a start leaves it: the
// edges as red lines on cyan, then the vertices as numbered white discs. No
// prompt, no key: the dialogue's picture and the last frame of a walk share it.

#include <cstdint>

#include "graph/graph_store.h"
#include "picture/vertex_layout.h"

class GraphicsScreen;
class VertexNameLabels;

inline constexpr int kGroundColour = 3;  // cyan
inline constexpr int kLineColour = 4;    // red: lines and labels
inline constexpr int kDiscColour = 15;   // white: outline and inside

// Vertex v's disc at `at`, outlined and filled in `discColour`, its number in
// `labelColour` centred on it (the caller has set centred alignment).
void DrawNumberedDisc(GraphicsScreen& graphics, VertexPoint at, int v, int discColour,
                      int labelColour);

// `names`: the names beside the discs (vertex_name_labels.h); null: none.
void DrawGraphPicture(GraphicsScreen& graphics, uint8_t vertexCount, const Graph& graph,
                      const VertexNameLabels* names);
