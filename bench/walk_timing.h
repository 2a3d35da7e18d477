#pragma once
// The graphs every route benchmark walks, and the one timing loop they share.
// Each iteration may restore a working copy first, untimed; only the walk is
// timed, by a steady clock read around it (pausing the library's timer costs
// more than a whole walk on some of these graphs), and by the time-stamp
// counter beside it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "../tests/graph/graph_fixtures.h"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
inline uint64_t TimeStamp() {
  return __rdtsc();
}
inline constexpr bool kHasTimeStamp = true;
#else
inline uint64_t TimeStamp() {
  return 0;
}
inline constexpr bool kHasTimeStamp = false;
#endif

extern std::atomic<long> allocationCount;  // counting_new.cpp

struct WalkInput {
  int vertexCount;
  Edges edges;
  int start;
  int end;
};

// The complete graph from 1 to 255 reaches 255 after some 500 steps; the path
// 1-2-...-255 after 254 without a step back. The cut-off shape uses up every
// edge: 255 is cut off from the complete graph on 1..254, so the walk crosses
// all 32131 edges and steps all the way back.
enum class Shape { kComplete, kRandom1000, kRandom10000, kPath, kCompleteCutOff };

struct ShapeName {
  Shape shape;
  const char* name;
};
inline constexpr ShapeName kShapes[] = {
    {Shape::kComplete, "complete_255_from_1_to_255"},
    {Shape::kRandom1000, "random_255_1000_edges"},
    {Shape::kRandom10000, "random_255_10000_edges"},
    {Shape::kPath, "path_255_from_1_to_255"},
    {Shape::kCompleteCutOff, "complete_254_end_cut_off"},
};

inline Edges PathEdges(int first, int last) {
  Edges edges;
  for (int v = first; v < last; ++v) edges.push_back({v, v + 1});
  return edges;
}

inline const WalkInput& InputFor(Shape shape) {
  static const WalkInput complete{255, CompleteEdges(1, 255), 1, 255};
  static const WalkInput random1000 = [] {
    std::mt19937 rng(1000);
    return WalkInput{255, RandomEdges(rng, 255, 1000), 1, 255};
  }();
  static const WalkInput random10000 = [] {
    std::mt19937 rng(10000);
    return WalkInput{255, RandomEdges(rng, 255, 10000), 1, 255};
  }();
  static const WalkInput path{255, PathEdges(1, 255), 1, 255};
  static const WalkInput completeCutOff{255, CompleteEdges(1, 254), 1, 255};
  switch (shape) {
    case Shape::kComplete:
      return complete;
    case Shape::kRandom1000:
      return random1000;
    case Shape::kRandom10000:
      return random10000;
    case Shape::kPath:
      return path;
    case Shape::kCompleteCutOff:
      return completeCutOff;
  }
  std::abort();
}

// Times `walk` alone over many iterations: `reset` runs untimed before each;
// what `walk` returns (a route length) is kept from the last one. Reports the
// allocations and time-stamp ticks per walk as counters.
template <class Reset, class Walk>
int TimeWalks(benchmark::State& state, Reset reset, Walk walk) {
  using Clock = std::chrono::steady_clock;
  long allocations = 0;
  uint64_t ticks = 0;
  int routeLength = 0;
  for (auto _ : state) {
    reset();
    benchmark::ClobberMemory();
    const long before = allocationCount.load(std::memory_order_relaxed);
    const auto begin = Clock::now();
    const uint64_t tickBegin = TimeStamp();
    const int result = walk();
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
    const uint64_t tickEnd = TimeStamp();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    allocations += allocationCount.load(std::memory_order_relaxed) - before;
    ticks += tickEnd - tickBegin;
    routeLength = result;
  }
  const auto perWalk = [&](double total) {
    return benchmark::Counter(total / static_cast<double>(state.iterations()));
  };
  state.counters["allocs_per_walk"] = perWalk(static_cast<double>(allocations));
  if (kHasTimeStamp) state.counters["tsc_per_walk"] = perWalk(static_cast<double>(ticks));
  return routeLength;
}

// Each benchmark of a walk: manual time in microseconds, five repetitions
// reported as aggregates, since the machine is shared.
inline void RegisterWalk(const char* prefix, const char* shapeName,
                         void (*function)(benchmark::State&, Shape), Shape shape) {
  benchmark::RegisterBenchmark((std::string(prefix) + "/" + shapeName).c_str(), function, shape)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(0.2)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}
