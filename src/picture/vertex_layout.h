#pragma once
// Where the discs go: vertices 1..n evenly on an ellipse about the centre of
// the graphics screen, vertex 1 at the right end of its horizontal axis, the
// rest following clockwise as seen on the screen (y grows downward).

#include <cstdint>

#include "graph/graph_store.h"

// Every disc's radius, in every picture and frame.
inline constexpr int kDiscRadius = 10;

struct VertexPoint {
  int16_t x, y;
};

// Entry v is the centre of vertex v's disc; only 1..vertexCount are filled.
struct VertexPoints {
  VertexPoint at[MaxVertices + 1];
};

// The nearest integer, halves away from zero: 2.5 gives 3, -2.5 gives -3.
int16_t NearestInteger(double value);

// Centre (maxX div 2, maxY div 2), vertical half-axis R = cy - 20, horizontal
// 1.4 R. The angle grows by repeated addition of 2 pi / n, never recomputed
// from v, and each product is formed left to right: cos(phi) * R * 1.4.
void LayOutVertices(int maxX, int maxY, uint8_t vertexCount, VertexPoints& points);
