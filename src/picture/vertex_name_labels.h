#pragma once
// The names of a graph file's vertices in its pictures: the discs keep their
// numbers, as every picture draws them, and each name stands beside its disc,
// above it in the upper half of the ellipse and below it in the lower, so a
// person can tell which number to type. A graph without names (typed at the
// prompts, or numbered 1..255 by its file) is drawn exactly as ever.

#include <cstdint>
#include <string>

#include "graph/vertex_names.h"
#include "picture/vertex_layout.h"

class GraphicsScreen;

inline constexpr int kNameColour = 1;       // blue, as the walk's step counter
inline constexpr int kNameCharacters = 12;  // longer names are cut

// The names every later picture draws beside its discs, as they are at this
// call; null: none.
void LabelVerticesWith(const VertexNames* names);

// Vertex v's name as the picture's font shows it: cleaned, a character outside
// printable ASCII as '?', at most kNameCharacters of them.
std::string PictureName(const VertexNames& names, uint8_t v);

// The names beside the discs of `discRadius` at `points`, over everything drawn so far.
void DrawVertexNames(GraphicsScreen& graphics, uint8_t vertexCount, const VertexPoints& points,
                     int discRadius);
