#include "graph/route_search.h"

#include <bit>
#include <cstring>

#include "graph/search_report.h"

namespace {

// A row's 256 bits read as four 64-bit words: vertex v is bit v mod 64 of word
// v div 64 once the bytes are loaded in little-endian order.
static_assert(std::endian::native == std::endian::little);
constexpr int kRowWords = sizeof(VertexSet) / sizeof(uint64_t);
static_assert(kRowWords * sizeof(uint64_t) == sizeof(VertexSet));

// Which bits a scan may see: vertices 1..vertexCount, never 0, never above.
struct ScanMask {
  uint64_t words[kRowWords];
  int wordCount;  // words holding at least one vertex of the graph
};

ScanMask MaskFor(int vertexCount) {
  ScanMask mask{};
  mask.wordCount = vertexCount / 64 + 1;
  for (int v = 1; v <= vertexCount; ++v) mask.words[v / 64] |= uint64_t{1} << (v % 64);
  return mask;
}

// The lowest neighbour of a row within the mask, or `none`.
int LowestNeighbour(const VertexSet& row, const ScanMask& mask, int none) {
  for (int i = 0; i < mask.wordCount; ++i) {
    uint64_t word;
    std::memcpy(&word, row.bits + i * sizeof word, sizeof word);
    word &= mask.words[i];
    if (word != 0) return i * 64 + std::countr_zero(word);
  }
  return none;
}

}  // namespace

bool WalkRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route) {
  const ScanMask mask = MaskFor(vertexCount);
  const int none = vertexCount + 1;
  uint8_t current = start;
  route.length = 1;
  route.vertices[1] = start;
  for (;;) {
    const int j = LowestNeighbour(Row(w, current), mask, none);
    if (j != none) {
      route.vertices[++route.length] = static_cast<uint8_t>(j);
      RemoveEdge(w, current, static_cast<uint8_t>(j));
      current = static_cast<uint8_t>(j);
    } else if (route.length > 1) {
      current = route.vertices[--route.length];  // the vertex left behind has no edge left
    } else {
      break;
    }
    if (current == end) break;
  }
  return current == end;
}

void FindRoute(TextConsole& console, uint8_t vertexCount, uint8_t start, uint8_t end, Graph w,
               Route& route, Graph& routeGraph) {
  const bool found = WalkRoute(vertexCount, start, end, w, route);
  ShowSearchResult(console, start, end, found, route);
  if (!found) return;
  for (int p = 1; p < route.length; ++p) AddEdge(routeGraph, route.vertices[p], route.vertices[p + 1]);
}
