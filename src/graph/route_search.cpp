#include "graph/route_search.h"

#include <bit>
#include <cstring>

namespace {

// A row's 256 bits read as four 64-bit words: vertex v is bit v mod 64 of word
// v div 64 once the bytes are loaded in little-endian order.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(VertexSet) == 4 * sizeof(uint64_t));

// Four named words rather than an array, so that the compiler keeps a row in
// general registers instead of spilling it to the stack as vector halves.
struct RowWords {
  uint64_t w0, w1, w2, w3;
};

uint64_t LoadWord(const VertexSet& row, int i) {
  uint64_t word;
  std::memcpy(&word, row.bits + i * sizeof word, sizeof word);
  return word;
}

RowWords LoadRow(const Graph& w, uint8_t v) {
  const VertexSet& row = Row(w, v);
  return {LoadWord(row, 0), LoadWord(row, 1), LoadWord(row, 2), LoadWord(row, 3)};
}

// Takes vertex u out of row v, a whole word at a time.
void ClearMember(Graph& w, uint8_t v, uint8_t u) {
  uint8_t* at = Row(w, v).bits + (u / 64) * sizeof(uint64_t);
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  word &= ~(uint64_t{1} << (u % 64));
  std::memcpy(at, &word, sizeof word);
}

// Bits low..high of word i (vertices 64i..64i+63) that lie in 1..vertexCount.
uint64_t MaskWord(int vertexCount, int i) {
  const int low = i == 0 ? 1 : 64 * i;
  const int high = vertexCount < 64 * i + 63 ? vertexCount : 64 * i + 63;
  if (low > high) return 0;
  return (~uint64_t{0} >> (63 - (high - 64 * i))) & (~uint64_t{0} << (low - 64 * i));
}

// The bits a scan may see: vertices 1..vertexCount, never 0, never above.
RowWords ScanMask(int vertexCount) {
  return {MaskWord(vertexCount, 0), MaskWord(vertexCount, 1), MaskWord(vertexCount, 2),
          MaskWord(vertexCount, 3)};
}

// The lowest member of `row` under `mask`, or `none`.
int LowestMember(const RowWords& row, const RowWords& mask, int none) {
  if (const uint64_t bits = row.w0 & mask.w0) return std::countr_zero(bits);
  if (const uint64_t bits = row.w1 & mask.w1) return 64 + std::countr_zero(bits);
  if (const uint64_t bits = row.w2 & mask.w2) return 128 + std::countr_zero(bits);
  if (const uint64_t bits = row.w3 & mask.w3) return 192 + std::countr_zero(bits);
  return none;
}

// `row` without vertex u.
RowWords Without(RowWords row, uint8_t u) {
  const uint64_t bit = uint64_t{1} << (u % 64);
  const int i = u / 64;
  row.w0 &= i == 0 ? ~bit : ~uint64_t{0};
  row.w1 &= i == 1 ? ~bit : ~uint64_t{0};
  row.w2 &= i == 2 ? ~bit : ~uint64_t{0};
  row.w3 &= i == 3 ? ~bit : ~uint64_t{0};
  return row;
}

// No observer: nothing is told, and nothing of telling is left in the loop.
struct Silent {
  void operator()(StepKind, uint8_t, uint8_t) const {}
};

// An observer: told each step as it is taken.
struct Telling {
  WalkObserver& observer;
  void operator()(StepKind kind, uint8_t from, uint8_t to) const { observer.Step(kind, from, to); }
};

template <class Tell>
bool Walk(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route, Tell tell) {
  const RowWords mask = ScanMask(vertexCount);
  const int none = vertexCount + 1;
  uint8_t current = start;
  // The count lives in a local: every byte stored into the route or the graph
  // could otherwise alias it and force a reload.
  // Every forward step uses up one edge of a loop-free graph, so k stays within
  // the buffer's edges-plus-one positions.
  int k = 1;
  route.vertices[1] = start;
  // The current vertex's row is carried along, read before the edge just used
  // is cleared in memory; `sight` hides that edge instead, so the next scan
  // need not wait for the store.
  RowWords here = LoadRow(w, current);
  RowWords sight = mask;
  for (;;) {
    const int j = LowestMember(here, sight, none);
    if (j != none) {
      const uint8_t next = static_cast<uint8_t>(j);
      route.vertices[++k] = next;
      here = LoadRow(w, next);
      sight = Without(mask, current);
      ClearMember(w, current, next);
      ClearMember(w, next, current);
      tell(StepKind::kForward, current, next);
      current = next;
    } else if (k > 1) {
      const uint8_t left = current;
      current = route.vertices[--k];  // the vertex left behind has no edge left
      tell(StepKind::kBack, left, current);
      here = LoadRow(w, current);
      sight = mask;
    } else {
      break;
    }
    if (current == end) break;
  }
  route.length = static_cast<uint16_t>(k);
  return current == end;
}

}  // namespace

bool WalkRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route) {
  return Walk(vertexCount, start, end, w, route, Silent{});
}

bool WalkRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route,
               WalkObserver& observer) {
  return Walk(vertexCount, start, end, w, route, Telling{observer});
}

bool FindRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph w, Route& route,
               Graph& routeGraph, WalkObserver* observer) {
  const bool found = observer != nullptr ? WalkRoute(vertexCount, start, end, w, route, *observer)
                                         : WalkRoute(vertexCount, start, end, w, route);
  if (found) MarkRoute(route, routeGraph);
  return found;
}

void MarkRoute(const Route& route, Graph& routeGraph) {
  for (int p = 1; p < route.length; ++p)
    AddEdge(routeGraph, route.vertices[p], route.vertices[p + 1]);
}
