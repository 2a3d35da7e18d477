// The program flow: endpoint prompts, gates, passes one after another, and the
// ways the program ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogue_scripts.h"
#include "support/golden.h"

namespace {

struct EndpointCase {
  const char* name;
  std::string keys;
  int start;  // 0: not yet taken
  int end;
  const char* waitsAt;  // golden of the stage the program waits in
};

const EndpointCase kEndpoints[] = {
    {"start 0", kToStart + "0<Enter>", 0, 0, "dialogue/start_prompt"},
    {"start negative", kToStart + "-1<Enter>", 0, 0, "dialogue/start_prompt"},
    {"start above the count", kToStart + "4<Enter>", 0, 0, "dialogue/start_prompt"},
    {"start above 255", kToStart + "256<Enter>", 0, 0, "dialogue/start_prompt"},
    {"start 1 in its low byte", kToStart + "257<Enter>", 0, 0, "dialogue/start_prompt"},
    {"start after an empty line", kToStart + "<Enter>2<Enter>", 2, 0, "dialogue/end_prompt"},
    // the second number goes with the rest of the line: the end prompt waits
    {"two numbers at start", kToStart + "2 3<Enter>", 2, 0, "dialogue/end_prompt"},
    {"end 0", kToStart + "1<Enter>0<Enter>", 1, 0, "dialogue/end_prompt"},
    {"end above the count", kToStart + "1<Enter>4<Enter>", 1, 0, "dialogue/end_prompt"},
    {"end after a refused end", kToStart + "3<Enter>-7<Enter>2<Enter>" + kPicture, 3, 2,
     "dialogue/continue_gate"},
    {"end equal to start", kToStart + "1<Enter>1<Enter>" + kPicture, 1, 1,
     "dialogue/continue_gate"},
    // numbers left after the last list's 0 are read by the start prompt
    {"left after the last 0", ToNeighbours("3") + "2 0<Enter>3 0 2 3<Enter>" + kPicture, 2, 0,
     "dialogue/end_prompt"},
    {"left on the count line of one vertex", ToNeighbours("1 1 5") + kPicture, 1, 0,
     "dialogue/end_prompt"},
    {"one vertex: only 1",
     ToNeighbours("1") + kPicture + "2<Enter>1<Enter>0<Enter>1<Enter>" + kPicture, 1, 1,
     "dialogue/continue_gate"},
};

TEST(ProgramFlow, EndpointPrompts) {
  for (const EndpointCase& c : kEndpoints) {
    SCOPED_TRACE(c.name);
    const DialogueRun run = RunKeys(c.keys);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.state->startVertex, c.start);
    EXPECT_EQ(run.state->endVertex, c.end);
    EXPECT_TRUE(MatchesGolden(run.screen, c.waitsAt));
  }
}

// Any key but Esc starts a pass, at the first gate and at the continue gate alike;
// the count typed next must reach the count prompt intact.
const char* const kPassKeys[] = {"<Enter>", "x", " ", "<F1>", "<Up>", "<C-c>", "<A-x>"};

TEST(ProgramFlow, GatesStartAPassOnAnyKeyButEsc) {
  const std::string toGate = kToStart + "1<Enter>3<Enter>" + kPicture;
  for (const char* key : kPassKeys) {
    SCOPED_TRACE(key);
    const DialogueRun first = RunKeys(std::string(key) + "3<Enter>");
    EXPECT_FALSE(first.ended);
    EXPECT_EQ(first.state->vertexCount, 3);
    EXPECT_TRUE(MatchesGolden(first.screen, "dialogue/instruction_box"));

    const DialogueRun next = RunKeys(toGate + key + "4<Enter>");
    EXPECT_FALSE(next.ended);
    EXPECT_EQ(next.state->vertexCount, 4);
    EXPECT_TRUE(MatchesGolden(next.screen, "dialogue/instruction_box"));
  }
}

// The example of one pass: path 1-2-3, route from 1 to 3, then Esc at the
// continue gate, which leaves its screen as it was.
TEST(ProgramFlow, ExamplePassToEsc) {
  const DialogueRun run = RunKeys(kToStart + "1<Enter>3<Enter>" + kPicture + "<Esc>");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.stopLine, "");
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
  EXPECT_EQ(run.state->vertexCount, 3);
  EXPECT_EQ(EdgeList(run.state->inputGraph), "1-2 2-3");
  EXPECT_EQ(EdgeList(run.state->routeGraph), "1-2 2-3");
  ASSERT_EQ(run.state->route.length, 3);
  EXPECT_EQ(run.state->route.vertices[1], 1);
  EXPECT_EQ(run.state->route.vertices[2], 2);
  EXPECT_EQ(run.state->route.vertices[3], 3);
}

TEST(ProgramFlow, EachPassStartsFromEmptyGraphs) {
  // A complete graph on 4 vertices and a route through it, then 2 vertices, no edges.
  const std::string firstPass = ToNeighbours("4") + "2 3 4 0<Enter>3 4 0<Enter>4 0<Enter>" +
                                kPicture + "1<Enter>4<Enter>" + kPicture;
  ASSERT_NE(EdgeList(RunKeys(firstPass).state->routeGraph), "") << "the first pass finds a route";

  const DialogueRun run = RunKeys(firstPass + "<Enter>" + "2<Enter>x0<Enter>" + kPicture);
  EXPECT_EQ(run.state->vertexCount, 2);
  EXPECT_EQ(EdgeList(run.state->inputGraph), "");
  EXPECT_EQ(EdgeList(run.state->routeGraph), "");
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/start_prompt"));
}

// A state kept by the caller across two runs: the second starts it from zero.
TEST(ProgramFlow, EveryRunStartsFromZero) {
  const auto kept = std::make_unique<ProgramState>();
  const DialogueSetup setup{.state = kept.get()};
  const auto run = [&setup](TextConsole& console, GraphicsScreen& graphics) {
    RunDialogue(console, graphics, RussianTexts(), setup);
  };
  RunScript(run, kToStart + "1<Enter>3<Enter>" + kPicture);
  ASSERT_EQ(kept->vertexCount, 3);
  RunScript(run, "");
  const ProgramState& s = *kept;
  EXPECT_EQ(s.vertexCount, 0);
  EXPECT_EQ(s.startVertex, 0);
  EXPECT_EQ(s.endVertex, 0);
  EXPECT_EQ(EdgeList(s.inputGraph), "");
  EXPECT_EQ(EdgeList(s.routeGraph), "");
  EXPECT_EQ(s.route.length, 0);
  EXPECT_EQ(s.route.vertices[1], 0);
}

struct BadNumberCase {
  const char* prompt;
  std::string keys;
};

const BadNumberCase kBadNumbers[] = {
    {"count: letters", kToCount + "abc<Enter>"},
    {"count: out of the 32-bit range", kToCount + "2147483648<Enter>"},
    {"count: after a refused count", kToCount + "0 x<Enter>"},
    {"neighbours: after a good number", ToNeighbours("3") + "2 a<Enter>"},
    {"neighbours: digits then letters", ToNeighbours("3") + "0<Enter>3z<Enter>"},
    {"start: sign alone", kToStart + "-<Enter>"},
    {"end: letter", kToStart + "1<Enter>q<Enter>"},
    {"end: Cyrillic letter", kToStart + "1<Enter>д<Enter>"},
};

TEST(ProgramFlow, BadNumberAtAnyPromptIsRuntimeError106) {
  for (const BadNumberCase& c : kBadNumbers) {
    SCOPED_TRACE(c.prompt);
    const DialogueRun run = RunKeys(c.keys);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 106);
    EXPECT_EQ(run.stopLine, kRuntimeStop106);
  }
}

}  // namespace
