// The route walk alone, with and without an observer told each step, next to
// the plain reference walk and a one-vertex-at-a-time scan, on the same graphs.
// Each iteration walks a fresh copy of the graph (walk_timing.h). The walk's
// steps (forward moves plus step-backs) follow from the edges it used and the
// route it left: every forward move uses one edge and adds a position, every
// step-back removes one.
#include <benchmark/benchmark.h>

#include <bit>
#include <string>
#include <utility>

#include "../tests/graph/graph_fixtures.h"
#include "../tests/graph/reference_walk.h"
#include "graph/route_search.h"
#include "graph/walk_steps.h"
#include "walk_timing.h"

namespace {

int EdgeCount(const Graph& graph) {
  int ends = 0;
  for (const VertexSet& row : graph.rows)
    for (const uint8_t byte : row.bits) ends += std::popcount(byte);
  return ends / 2;
}

// The same walk over the program's own store, scanning one vertex at a time
// with HasNeighbour: what the word scan replaces, for a like-for-like figure.
bool WalkOneVertexAtATime(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route) {
  uint8_t current = start;
  int k = 1;
  route.vertices[1] = start;
  for (;;) {
    int j = 1;
    while (j <= vertexCount && !HasNeighbour(w, current, static_cast<uint8_t>(j))) ++j;
    if (j <= vertexCount) {
      route.vertices[++k] = static_cast<uint8_t>(j);
      RemoveEdge(w, current, static_cast<uint8_t>(j));
      current = static_cast<uint8_t>(j);
    } else if (k > 1) {
      current = route.vertices[--k];
    } else {
      break;
    }
    if (current == end) break;
  }
  route.length = static_cast<uint16_t>(k);
  return current == end;
}

// The walk with an observer: every step written into the fixed record, as a
// trace of the walk keeps them. Beside the plain walk, in the same run.
WalkSteps recordedSteps;
bool WalkRecordingSteps(uint8_t vertexCount, uint8_t start, uint8_t end, Graph& w, Route& route) {
  StepRecorder recorder(recordedSteps, start);
  return WalkRoute(vertexCount, start, end, w, route, recorder);
}

template <bool (*Walk)(uint8_t, uint8_t, uint8_t, Graph&, Route&)>
void BM_StoreWalk(benchmark::State& state, Shape shape) {
  const WalkInput& input = InputFor(shape);
  static Graph graph;
  static Graph w;
  static Route route;
  graph = MakeGraph(input.edges);
  const int routeLength = TimeWalks(
      state, [] { w = graph; },
      [&] {
        Walk(static_cast<uint8_t>(input.vertexCount), static_cast<uint8_t>(input.start),
             static_cast<uint8_t>(input.end), w, route);
        return static_cast<int>(route.length);
      });
  const int forward = EdgeCount(graph) - EdgeCount(w);
  const int steps = forward + (forward + 1 - routeLength);
  state.counters["route_positions"] = routeLength;
  state.counters["edges"] = static_cast<double>(input.edges.size());
  state.counters["walk_steps"] = steps;
  if (kHasTimeStamp && steps > 0)
    state.counters["tsc_per_step"] = state.counters["tsc_per_walk"].value / steps;
}

void BM_ReferenceWalk(benchmark::State& state, Shape shape) {
  const WalkInput& input = InputFor(shape);
  static PlainGraph graph;
  static PlainGraph w;
  graph = MakePlainGraph(input.vertexCount, input.edges);
  // The last route is freed before the clock starts.
  static PlainOutcome outcome;
  state.counters["route_positions"] = TimeWalks(
      state,
      [] {
        w = graph;
        outcome = PlainOutcome{};
      },
      [&] {
        outcome = PlainWalk(w, input.start, input.end);
        return static_cast<int>(outcome.route.size());
      });
}

const bool registered = [] {
  for (const ShapeName& entry : kShapes) {
    RegisterWalk("WalkRoute", entry.name, &BM_StoreWalk<WalkRoute>, entry.shape);
    RegisterWalk("WalkRouteObserved", entry.name, &BM_StoreWalk<WalkRecordingSteps>, entry.shape);
    RegisterWalk("ReferenceWalk", entry.name, &BM_ReferenceWalk, entry.shape);
    RegisterWalk("OneVertexAtATimeWalk", entry.name, &BM_StoreWalk<WalkOneVertexAtATime>,
                 entry.shape);
  }
  return true;
}();

}  // namespace
