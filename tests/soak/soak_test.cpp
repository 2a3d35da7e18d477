// Thousands of random whole runs, each from its own seed, each checked against
// the model that wrote its script (support/whole_run_script.h) by the checks of
// support/whole_run_checks.h.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogue/program_flow.h"
#include "dialogue/program_state.h"
#include "support/dialogue_run.h"
#include "support/whole_run_checks.h"

namespace {

constexpr uint32_t kRuns = 3000;

// What the seeds covered, so that the soak cannot quietly stop reaching a case.
struct Census {
  int escAtGate = 0;
  int badNumber = 0;
  int breaks = 0;
  int waits = 0;
  int found = 0;
  int notFound = 0;
  int bigGraphs = 0;  // a pass over 200 vertices
  int pictures = 0;
  int manyPasses = 0;
};

// Counts from the model's expected run, not from what the program did, so the census measures the
// seeds themselves. A comparison adds 1 or 0, and a run that did not end counts as a wait whatever
// its exitCode holds.
void Count(Census& census, const RunShape& shape, const WholeRun& run) {
  if (run.ended) {
    census.escAtGate += run.exitCode == 0;
    census.badNumber += run.exitCode == 106;
    census.breaks += run.exitCode == 255;
  } else {
    ++census.waits;
  }
  if (run.state.searched) ++(run.state.walk.found ? census.found : census.notFound);
  // One run can add several here, one for each pass over 200 vertices.
  for (int n : shape.counts) census.bigGraphs += n > 200;
  census.pictures += static_cast<int>(run.pictures.size());
  census.manyPasses += shape.counts.size() > 1;
}

TEST(Soak, RandomWholeRuns) {
  Census census;
  int failures = 0;
  for (uint32_t seed = 1; seed <= kRuns && failures < 3; ++seed) {
    const RunShape shape = RandomShape(seed);
    const WholeRun expected = MakeWholeRun(seed, shape);
    Count(census, shape, expected);
    const DialogueRun run = RunDialogueKeys(expected.script, RussianTexts(), {});
    const std::string faults = WholeRunFaults(expected, run, *run.state);
    if (faults.empty()) continue;
    ++failures;
    ADD_FAILURE() << "seed " << seed << "\nscript: " << expected.script << "\n" << faults;
  }
  EXPECT_GT(census.escAtGate, kRuns / 4);
  EXPECT_GT(census.badNumber, kRuns / 40);
  EXPECT_GT(census.breaks, kRuns / 40);
  EXPECT_GT(census.waits, kRuns / 4);
  EXPECT_GT(census.found, kRuns / 4);
  EXPECT_GT(census.notFound, kRuns / 20);
  EXPECT_GT(census.bigGraphs, 20);
  EXPECT_GT(census.pictures, kRuns);
  EXPECT_GT(census.manyPasses, kRuns / 5);
}

// The checks must see a wrong result: one good run, then its state or pictures
// spoiled one way at a time.
struct Spoil {
  const char* name;
  void (*apply)(ProgramState& state, ScriptRun& run);
};

void SecondRouteVertex(ProgramState& s, ScriptRun&) {
  s.route.vertices[2] = s.route.vertices[1];
}
void ExtraRouteEdge(ProgramState& s, ScriptRun&) {
  // The good route is 1-2-3-4-5-6, so an edge 1-5 cannot belong to it; 2-4 below is foreign to the
  // input graph in the same way.
  AddEdge(s.routeGraph, 1, 5);
}
void ExtraInputEdge(ProgramState& s, ScriptRun&) {
  AddEdge(s.inputGraph, 2, 4);
}
void ReportFailure(ProgramState& s, ScriptRun&) {
  // Length and graph change together, so that the state looks like a search without a route while
  // the model still expects one.
  s.route.length = 1;
  ClearGraph(s.routeGraph);
}
void DropPicture(ProgramState&, ScriptRun& run) {
  // Needs a run with at least one picture; the good run below is expected to have two.
  run.pictures.pop_back();
}
void BlankPicture(ProgramState&, ScriptRun& run) {
  std::memset(run.pictures.back().image.pixels, 3, sizeof run.pictures.back().image.pixels);
}
void MissedKeys(ProgramState&, ScriptRun& run) {
  run.keysLeft = 1;
}

const Spoil kSpoils[] = {
    {"a route vertex", SecondRouteVertex},
    {"an edge in routeGraph", ExtraRouteEdge},
    {"an edge in inputGraph", ExtraInputEdge},
    {"a failure reported", ReportFailure},
    {"a picture missing", DropPicture},
    {"a picture blank", BlankPicture},
    {"keys left", MissedKeys},
};

TEST(Soak, ChecksCatchWrongResults) {
  // The path 1-2-3-4-5-6, route 1 to 6, both pictures drawn, waiting at the continue gate.
  WholeRun expected;
  expected.script =
      "<Enter>6<Enter>x2 0<Enter>3 0<Enter>4 0<Enter>5 0<Enter>6 0<Enter>xx1<Enter>6<Enter>xx";
  expected.waitingAt = RunStage::kContinueGate;
  ExpectedPass& pass = expected.state;
  pass.vertexCount = pass.graph.vertexCount = 6;
  std::vector<PlainEdge> path;
  for (int v = 1; v < 6; ++v) {
    pass.graph.adjacent[v][v + 1] = pass.graph.adjacent[v + 1][v] = true;
    path.push_back({v, v + 1});
  }
  pass.entered = pass.startTaken = pass.endTaken = pass.searched = true;
  pass.start = 1;
  pass.end = 6;
  pass.walk = {true, {1, 2, 3, 4, 5, 6}};
  expected.pictures = {{6, path}, {6, path}};

  const DialogueRun good = RunDialogueKeys(expected.script, RussianTexts(), {});
  const ProgramState goodState = *good.state;
  ASSERT_EQ(WholeRunFaults(expected, good, goodState), "") << expected.script;
  for (const Spoil& spoil : kSpoils) {
    SCOPED_TRACE(spoil.name);
    ProgramState state = goodState;
    ScriptRun run = good;
    spoil.apply(state, run);
    EXPECT_NE(WholeRunFaults(expected, run, state), "");
  }
}

}  // namespace
