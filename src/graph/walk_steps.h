#pragma once
// The walk's steps in the order it takes them, kept in a fixed-size record by
// a recorder that the walk tells as it goes, and written as text lines:
// "forward V W" for a step from V to W over the edge V-W, "back W V" for a
// step back from W to V.

#include <cstdint>
#include <string_view>

#include "graph/graph_store.h"
#include "graph/route_search.h"

// Every forward step uses up an edge and every step back undoes a forward
// one, so a walk takes at most twice the edges of the complete graph.
inline constexpr int kMaxEdges = MaxVertices * (MaxVertices - 1) / 2;
inline constexpr int kMaxWalkSteps = 2 * kMaxEdges + 1;

struct WalkStep {
  StepKind kind;
  uint8_t from;
  uint8_t to;
};

struct WalkSteps {
  uint8_t start;  // where the walk began: the current vertex before the first step
  int32_t count;
  WalkStep steps[kMaxWalkSteps];
};

// Empties `record` for a walk from `start` and fills it as the walk is told.
class StepRecorder : public WalkObserver {
 public:
  StepRecorder(WalkSteps& record, uint8_t start);
  void Step(StepKind kind, uint8_t from, uint8_t to) override;

 private:
  WalkSteps& record_;
};

// One step as text: "forward 12 40", "back 40 12"; no line end.
struct StepLine {
  char text[16];
  uint8_t length;
  std::string_view View() const { return {text, length}; }
};
StepLine FormatStep(const WalkStep& step);

// The word a step of `kind` is written with: "forward" or "back".
std::string_view StepWord(StepKind kind);
