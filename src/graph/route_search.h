#pragma once
// The route search: a depth-first walk that always takes the remaining edge to
// the lowest-numbered neighbour, uses every edge at most once, and steps back
// along the route when the current vertex has no edge left.

#include <cstdint>

#include "graph/graph_store.h"

// One step of the walk: forward from `from` to `to` over the edge between them,
// using it up; or back from `from`, left behind, to `to`, the vertex before it
// on the route.
enum class StepKind : uint8_t { kForward, kBack };

class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  virtual void Step(StepKind kind, uint8_t from, uint8_t to) = 0;
};

// The walk alone, on the caller's working graph `w` (its used edges are removed;
// it must be a stored graph: symmetric, loop-free, within 1..vertexCount).
// Fills `route` (positions 1..length, position 1 is `start`) and returns true
// when the walk ends on `end`. Allocates nothing.
bool WalkRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route);
// The same walk, telling `observer` each step as it is taken.
bool WalkRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route,
               WalkObserver& observer);

// The whole search of a pass: walks a copy of the entered graph and after a
// success adds the route's edges to `routeGraph`; true when the route was
// found, for the report. An observer, when given, is told the walk's steps.
[[nodiscard]] bool FindRoute(uint8_t vertexCount, uint8_t start, uint8_t end, Graph w, Route& route,
                             Graph& routeGraph, WalkObserver* observer = nullptr);

// The route marking after a success: the route's edges added to `routeGraph`,
// so that the route picture shows them alone.
void MarkRoute(const Route& route, Graph& routeGraph);
