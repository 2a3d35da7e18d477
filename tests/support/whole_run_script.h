#pragma once
// Random but plausible whole runs for the soak test: a key script and what the
// run must show, worked out while the script is written by a model of the
// dialogue that shares no code with the program. The model follows the program
// read by read and key by key: which prompt takes which typed number, which
// numbers count as edges, where a key's second part is used up, when a picture
// is on screen at a key wait. Its graph is a matrix of bools, its route the
// plain reference walk of tests/graph.

#include <cstdint>
#include <string>
#include <vector>

#include "graph/reference_walk.h"

// Where the program is when it waits for a key or a line.
enum class RunStage : uint8_t {
  kFirstGate,
  kCount,
  kHowTo,
  kNeighbours,
  kGraphPrompt,
  kGraphPicture,
  kStart,
  kEnd,
  kRoutePrompt,
  kRoutePicture,
  kContinueGate,
};

// How the last pass ends.
enum class Finish : uint8_t {
  kEscAtContinue,
  kWaitAtContinue,
  kWaitAtRoutePrompt,
  kWaitInRoutePicture,
};

enum class Fault : uint8_t { kNone, kBadNumber, kBreak };

struct RunShape {
  std::vector<int> counts;  // vertex count of each pass; none: Esc at the first gate
  Finish finish = Finish::kEscAtContinue;
  Fault fault = Fault::kNone;
  int faultAt = 0;             // the number read (bad number) or key request (Break) it replaces
  int drawPercent = 50;        // how often a picture prompt gets a key that draws
  bool plainDrawKeys = false;  // draw with one-part keys only, so that every picture stays up
};

RunShape RandomShape(uint32_t seed);

struct ExpectedPicture {
  int vertexCount = 0;
  std::vector<PlainEdge> edges;
};

// The pass whose vertex count the program took last: what the run's state holds.
struct ExpectedPass {
  int vertexCount = 0;  // 0: no count taken yet in this run
  PlainGraph graph;     // the edges the numbers read so far make
  bool entered = false;
  bool startTaken = false;
  bool endTaken = false;
  bool searched = false;
  int start = 0;
  int end = 0;
  PlainOutcome walk;  // the reference walk's, once searched
};

struct WholeRun {
  std::string script;
  bool ended = false;
  int exitCode = -1;
  RunStage waitingAt = RunStage::kFirstGate;  // when not ended
  std::vector<ExpectedPicture> pictures;
  ExpectedPass state;
  // A Ctrl+Break acts at the end of the first statement after the key before it,
  // which can come before that key's line is read: the state is then not exact.
  bool stateExact = true;
};

WholeRun MakeWholeRun(uint32_t seed, const RunShape& shape);
