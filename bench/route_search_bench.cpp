// The route walk alone, next to the plain reference walk, on the same graphs.
// Each iteration walks a fresh copy of the graph; only the walk is timed, by a
// steady clock read around it (pausing the library's timer costs more than a
// whole walk on some of these graphs). A counting operator new shows that the
// walk allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <utility>

#include "../tests/graph/graph_fixtures.h"
#include "../tests/graph/reference_walk.h"
#include "graph/route_search.h"

namespace {
std::atomic<long> allocationCount{0};
}  // namespace

void* operator new(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
// GCC pairs a replaced operator new with its own idea of the allocator and warns
// about free; both sides here are malloc and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct WalkInput {
  int vertexCount;
  Edges edges;
  int start;
  int end;
};

// The complete graph from 1 to 255 reaches 255 after some 500 steps. The last
// shape uses up every edge: 255 is cut off from the complete graph on 1..254,
// so the walk crosses all 32131 edges and steps all the way back.
enum class Shape { kComplete, kRandom1000, kRandom10000, kCompleteCutOff };

const WalkInput& InputFor(Shape shape) {
  static const WalkInput complete{255, CompleteEdges(1, 255), 1, 255};
  static const WalkInput random1000 = [] {
    std::mt19937 rng(1000);
    return WalkInput{255, RandomEdges(rng, 255, 1000), 1, 255};
  }();
  static const WalkInput random10000 = [] {
    std::mt19937 rng(10000);
    return WalkInput{255, RandomEdges(rng, 255, 10000), 1, 255};
  }();
  static const WalkInput completeCutOff{255, CompleteEdges(1, 254), 1, 255};
  switch (shape) {
    case Shape::kComplete:
      return complete;
    case Shape::kRandom1000:
      return random1000;
    case Shape::kRandom10000:
      return random10000;
    case Shape::kCompleteCutOff:
      return completeCutOff;
  }
  std::abort();
}

void ReportWalk(benchmark::State& state, long allocations, int routeLength, int edgeCount) {
  state.counters["allocs_per_walk"] = benchmark::Counter(static_cast<double>(allocations) /
                                                         static_cast<double>(state.iterations()));
  state.counters["route_positions"] = routeLength;
  state.counters["edges"] = edgeCount;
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

int RouteLength(int length) {
  return length;
}
int RouteLength(const PlainOutcome& outcome) {
  return static_cast<int>(outcome.route.size());
}

// Times `walk` alone over many fresh copies: `reset` restores the working copy
// untimed; what `walk` returns (the route, or its length) is freed after the
// clock stops.
template <class Reset, class Walk>
void TimeWalks(benchmark::State& state, int edgeCount, Reset reset, Walk walk) {
  long allocations = 0;
  int routeLength = 0;
  for (auto _ : state) {
    reset();
    benchmark::ClobberMemory();
    const long before = allocationCount.load(std::memory_order_relaxed);
    const auto begin = Clock::now();
    const auto result = walk();
    benchmark::DoNotOptimize(&result);
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    allocations += allocationCount.load(std::memory_order_relaxed) - before;
    routeLength = RouteLength(result);
  }
  ReportWalk(state, allocations, routeLength, edgeCount);
}

template <bool (*Walk)(uint8_t, uint8_t, uint8_t, Graph&, Route&)>
void BM_StoreWalk(benchmark::State& state, Shape shape) {
  const WalkInput& input = InputFor(shape);
  static Graph graph;
  static Graph w;
  static Route route;
  graph = MakeGraph(input.edges);
  TimeWalks(
      state, static_cast<int>(input.edges.size()), [] { w = graph; },
      [&] {
        Walk(static_cast<uint8_t>(input.vertexCount), static_cast<uint8_t>(input.start),
             static_cast<uint8_t>(input.end), w, route);
        return static_cast<int>(route.length);
      });
}

void BM_ReferenceWalk(benchmark::State& state, Shape shape) {
  const WalkInput& input = InputFor(shape);
  static PlainGraph graph;
  static PlainGraph w;
  graph = MakePlainGraph(input.vertexCount, input.edges);
  TimeWalks(
      state, static_cast<int>(input.edges.size()), [] { w = graph; },
      [&] { return PlainWalk(w, input.start, input.end); });
}

// Each shape three times, the walk, the reference and the one-vertex scan side by side; five runs
// each, reported as mean, median and spread, since the machine is shared.
struct ShapeName {
  Shape shape;
  const char* name;
};
constexpr ShapeName kShapes[] = {
    {Shape::kComplete, "complete_255_from_1_to_255"},
    {Shape::kRandom1000, "random_255_1000_edges"},
    {Shape::kRandom10000, "random_255_10000_edges"},
    {Shape::kCompleteCutOff, "complete_254_end_cut_off"},
};

const bool registered = [] {
  for (const ShapeName& entry : kShapes) {
    for (const auto& [prefix, walk] :
         {std::pair{"WalkRoute/", &BM_StoreWalk<WalkRoute>},
          std::pair{"ReferenceWalk/", &BM_ReferenceWalk},
          std::pair{"OneVertexAtATimeWalk/", &BM_StoreWalk<WalkOneVertexAtATime>}}) {
      benchmark::RegisterBenchmark((std::string(prefix) + entry.name).c_str(), walk, entry.shape)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
  return true;
}();

}  // namespace
