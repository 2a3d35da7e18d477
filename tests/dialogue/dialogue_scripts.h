#pragma once
// Key scripts that take the program to each stage of a pass, and readable views
// of the state a run leaves behind.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "dialogue/dialogue_texts.h"
#include "dialogue/program_flow.h"
#include "dialogue/program_state.h"
#include "support/dialogue_run.h"
#include "support/golden.h"
#include "support/program_run.h"

// The key that skips a picture at its prompt.
inline const std::string kPicture = "<Esc>";

inline const std::string kRuntimeStop106 = "Runtime error 106 at 0001:0000.\n";

// Past the first gate to the vertex count prompt.
inline const std::string kToCount = "<Enter>";

// Through the count prompt and the instruction box's key to vertex 1's list.
inline std::string ToNeighbours(const std::string& countLine) {
  return kToCount + countLine + "<Enter>" + "x";
}

// The example graph: 3 vertices, edges 1-2 and 2-3; on to the start prompt.
inline const std::string kToStart = ToNeighbours("3") + "2 0<Enter>3 0<Enter>" + kPicture;

// The dialogue in the language of `texts`, Russian unless given, set up as
// `setup` says.
inline DialogueRun RunKeys(const std::string& keys, const DialogueTexts& texts = RussianTexts(),
                           const DialogueSetup& setup = DialogueSetup{}) {
  return RunDialogueKeys(keys, texts, setup);
}

// Empty lists for vertices 1 .. vertex - 1: on to vertex's own list.
inline std::string ZeroListsUpTo(int vertex) {
  std::string keys;
  for (int i = 1; i < vertex; ++i) keys += "0<Enter>";
  return keys;
}

// A stage of the dialogue and the keys that reach it.
struct StageCase {
  const char* golden;
  std::string keys;  // the program stops at the stage's wait when these run out
};

// Each stage's keys leave the program waiting at a screen that is its golden.
inline void ExpectStagesAsGolden(std::span<const StageCase> stages,
                                 const DialogueTexts& texts = RussianTexts()) {
  for (const StageCase& stage : stages) {
    SCOPED_TRACE(stage.golden);
    const ScriptRun run = RunKeys(stage.keys, texts);
    EXPECT_FALSE(run.ended);
    EXPECT_TRUE(MatchesGolden(run.screen, stage.golden));
  }
}

// Every edge u-v (u < v) of all 255 rows, then any fault of the store's
// invariants: a loop, vertex 0 as a neighbour, or an edge held in one row only.
inline std::string EdgeList(const Graph& graph) {
  std::string edges;
  std::string faults;
  for (int u = 1; u <= MaxVertices; ++u) {
    for (int v = 0; v <= 255; ++v) {
      if (!HasNeighbour(graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v))) continue;
      const std::string pair = std::to_string(u) + "-" + std::to_string(v);
      if (v == 0 || v == u)
        faults += " bad:" + pair;
      else if (!HasNeighbour(graph, static_cast<uint8_t>(v), static_cast<uint8_t>(u)))
        faults += " one-sided:" + pair;
      else if (u < v)
        edges += (edges.empty() ? "" : " ") + pair;
    }
  }
  return edges + faults;
}
