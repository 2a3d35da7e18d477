// Whole runs for valgrind: the example pass with both pictures drawn, then one
// larger random graph with both pictures, each checked as the soak test checks
// its runs, then a pass whose graph comes from a DOT file, beside refused files. Built without
// sanitizers, which valgrind cannot run beside. Exit 0 when every run is as expected.
#include <cstdio>
#include <string>

#include "dialogue/dialogue_texts.h"
#include "dialogue/program_flow.h"
#include "dialogue/program_state.h"
#include "graph/files/graph_file.h"
#include "support/dialogue_run.h"
#include "support/program_run.h"
#include "support/whole_run_checks.h"

namespace {

// The path 1-2-3, route 1 to 3; Enter draws each picture and x closes it.
const char kExample[] = "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Enter>x1<Enter>3<Enter><Enter>x<Esc>";

int ExamplePass() {
  const DialogueRun run = RunDialogueKeys(kExample, RussianTexts(), {});
  const Route& route = run.state->route;
  const bool good = run.ended && run.exitCode == 0 && run.keysLeft == 0 &&
                    run.pictures.size() == 2 && route.length == 3 && route.vertices[1] == 1 &&
                    route.vertices[2] == 2 && route.vertices[3] == 3;
  if (!good)
    std::printf("example pass: exit %d, %zu pictures\n", run.exitCode, run.pictures.size());
  return good ? 0 : 1;
}

// 200 vertices: the first seed whose graph gives a route of some length.
int LargerGraph() {
  RunShape shape;
  shape.counts = {200};
  shape.drawPercent = 100;
  shape.plainDrawKeys = true;
  WholeRun expected;
  for (uint32_t seed = 1; expected.state.walk.route.size() < 20; ++seed)
    expected = MakeWholeRun(seed, shape);
  const DialogueRun run = RunDialogueKeys(expected.script, RussianTexts(), {});
  std::string faults = WholeRunFaults(expected, run, *run.state);
  if (run.pictures.size() != 2) faults += "both pictures should be drawn\n";
  if (!faults.empty())
    std::printf("larger graph:\n%sscript: %s\n", faults.c_str(), expected.script.c_str());
  return faults.empty() ? 0 : 1;
}

// Eight towns in DOT, typed in from the file; the walk from 1 to 8.
int GraphFilePass() {
  const char kTowns[] =
      "strict graph towns {\n  node [shape=circle];\n  1 -- {2 3}; \"2\" -- 4 [label=\"r\"]\n"
      "  3 -- 4; 3 -- 7\n  subgraph cluster_east { 4 -- 6 -- 5 }\n  6 -- 7 -- 8 -- 6\n}\n";
  static GraphFile file;
  std::string message;
  int failures = 0;
  for (const char* bad : {"graph { 1 -- 1 }", "graph {\n \"1", "3\n2 x 0", "digraph { 1 -> 2 }"})
    if (ReadGraphFile("bad", bad, file, message) || message.empty()) ++failures;
  if (!ReadGraphFile("towns.dot", kTowns, file, message)) {
    std::printf("towns.dot: %s\n", message.c_str());
    return 1;
  }
  const DialogueSetup fromFile{.graphFile = &file};
  const DialogueRun run =
      RunDialogueKeys("<Enter><Enter>x1<Enter>8<Enter><Enter>x<Esc>", RussianTexts(), fromFile);
  const Route& route = run.state->route;
  const bool good = run.ended && run.exitCode == 0 && run.pictures.size() == 2 &&
                    route.length == 7 && route.vertices[7] == 8;
  if (!good) std::printf("graph file pass: exit %d, route length %d\n", run.exitCode, route.length);
  return failures + (good ? 0 : 1);
}

}  // namespace

int main() {
  const int failures = ExamplePass() + LargerGraph() + GraphFilePass();
  std::printf("%s\n", failures == 0 ? "whole runs as expected" : "whole runs went wrong");
  return failures == 0 ? 0 : 1;
}
