/*
 * Turns a stored graph into text, each edge written once under its lower end; the last vertex has
 * no higher neighbour and so gets no line.
 */
#include "graph/files/typed_graph_text.h"

std::string TypedGraphText(uint8_t vertexCount, const Graph& graph, std::string_view comment) {
  std::string text = "# ";
  for (const char c : comment) text += c == '\n' || c == '\r' ? ' ' : c;
  text += '\n';
  text += std::to_string(vertexCount) + '\n';
  for (int v = 1; v < vertexCount; ++v) {
    for (int w = v + 1; w <= vertexCount; ++w)
      if (HasNeighbour(graph, static_cast<uint8_t>(v), static_cast<uint8_t>(w)))
        text += std::to_string(w) + ' ';
    text += "0\n";
  }
  return text;
}
