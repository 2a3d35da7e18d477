// --trace in the dialogue: the route picture's key plays the walk first, the
// keys that steer it, and the route picture it ends on, as without it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../graph/graph_fixtures.h"
#include "command_line/command_line.h"
#include "dialogue/dialogue_scripts.h"
#include "dialogue/platform_wording.h"
#include "dialogue/trace_option.h"
#include "picture/walk_frame.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"
#include "support/golden.h"
#include "support/golden_picture.h"
#include "support/walk_frames.h"

namespace {

// The runs of one test with the walk asked for (--trace).
struct Traced {
  bool on = true;
  DialogueRun Run(const std::string& keys) const {
    return RunKeys(keys, RussianTexts(), DialogueSetup{.traceWalk = &on});
  }
};

// The worked triangle with a dead end, typed: 1-2, 1-3, 2-3, 2-4; the graph
// picture skipped; from 1 to 4; Enter at the route picture's prompt. Its walk
// takes 6 steps.
const std::string kToRouteTrace = ToNeighbours("4") + "2 3 0<Enter>3 4 0<Enter>0<Enter>" +
                                  kPicture + "1<Enter>4<Enter>" + "<Enter>";

std::string Idle(int times) {
  std::string idle;
  for (int i = 0; i < times; ++i) idle += "<Idle>";
  return idle;
}

std::string CounterOf(const ShownPicture& picture) {
  const PictureText& last = picture.texts.back();
  return KeptText(last);
}

// The route picture as the dialogue draws it without --trace, for the same keys.
const ShownPicture& PlainRoutePicture() {
  static const ScriptRun run = RunKeys(kToRouteTrace + "x");
  return run.pictures.back();
}

bool SamePicture(const ShownPicture& a, const ShownPicture& b) {
  return std::memcmp(&a.image, &b.image, sizeof a.image) == 0 && a.texts.size() == b.texts.size();
}

TEST(Trace, KeysSteerTheWalk) {
  const Traced traced;
  struct Case {
    const char* name;
    std::string keys;                   // after the key that draws
    std::vector<std::string> counters;  // of the frames shown, in order
    bool routePicture;                  // the route picture came up and waits for its key
  };
  // clang-format off
  const Case cases[] = {
      {"untouched: every step, then the picture", Idle(7) + "x",
       {"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}, true},
      {"a letter ends it", Idle(2) + "q" + "x", {"0/6", "1/6", "2/6"}, true},
      {"Esc ends it, and the picture still waits", Idle(1) + "<Esc>" + "x", {"0/6", "1/6"}, true},
      {"a key in two parts ends it whole", "<Up>" + std::string("x"), {"0/6"}, true},
      {"pause, steps, resume", "<Idle><Space>n<Right>n<Space>" + Idle(3) + "x",
       {"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}, true},
      {"the right arrow pauses and steps", "<Right><Right>q" + std::string("x"),
       {"0/6", "1/6", "2/6"}, true},
      {"the left arrow and p step back and pause", "<Right><Right><Right><Left>p<Left><Left>pq" + std::string("x"),
       {"0/6", "1/6", "2/6", "3/6", "2/6", "1/6", "0/6"}, true},
      {"Home and End: the first frame and the last before the picture", "<End><Home><End>n" + std::string("x"),
       {"0/6", "6/6", "0/6", "6/6"}, true},
      {"stepping back, then playing on", "<Right><Right><Left><Space>" + Idle(6) + "x",
       {"0/6", "1/6", "2/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}, true},
      {"stepping past the end", "<Space>nnnnnnn" + std::string("x"),
       {"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}, true},
      {"paused, a pause waits as long as it takes", "<Space>" + Idle(50) + "<Space>q" + "x",
       {"0/6"}, true},
      // The walk's 20 s leave the pause out: after 25 s paused, it plays on.
      {"a pause longer than the whole walk", "<Idle><Space><Wait 25000><Space>" + Idle(6) + "x",
       {"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run = traced.Run(kToRouteTrace + c.keys);
    ASSERT_FALSE(run.ended);
    EXPECT_EQ(run.keysLeft, 0u);
    ASSERT_EQ(run.pictures.size(), c.counters.size() + (c.routePicture ? 1 : 0));
    for (std::size_t i = 0; i < c.counters.size(); ++i)
      EXPECT_EQ(CounterOf(run.pictures[i]), c.counters[i]) << "frame " << i;
    EXPECT_TRUE(SamePicture(run.pictures.back(), PlainRoutePicture()));
    EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
  }
}

TEST(Trace, CtrlBreakDuringTheWalkEndsTheProgram) {
  const Traced traced;
  for (const std::string& keys :
       {std::string("<Break>"), Idle(3) + "<Break>", std::string("<Space>n<Break>")}) {
    SCOPED_TRACE(keys);
    const ScriptRun run = traced.Run(kToRouteTrace + keys);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 255);
  }
}

// The second part of a key that drew the picture closes it the moment it is
// drawn, as without --trace: no walk is played.
TEST(Trace, ATwoPartKeyAtThePromptClosesThePictureAsAlways) {
  const Traced traced;
  const ScriptRun run = traced.Run(ToNeighbours("4") + "2 3 0<Enter>3 4 0<Enter>0<Enter>" +
                                   kPicture + "1<Enter>4<Enter>" + "<F2>");
  EXPECT_FALSE(run.ended);
  EXPECT_TRUE(run.pictures.empty());
  EXPECT_FALSE(run.graphicsOpen);
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
}

// Frame by frame against the frames drawn on their own from the search's
// steps; the last is the example pass's route golden.
TEST(Trace, ExamplePassFramesThenItsRoutePicture) {
  const Traced traced;
  const ScriptRun run = traced.Run(ToNeighbours("3") + "2 0<Enter>3 0<Enter>" + "<Enter>x" +
                                   "1<Enter>3<Enter>" + "<Enter>" + Idle(3) + "x");
  ASSERT_EQ(run.pictures.size(), 1u + 3u + 1u);  // the graph, three frames, the route
  EXPECT_TRUE(MatchesGoldenPicture(run.pictures.back().image, "picture/example_route"));

  const Graph input = MakeGraph({{1, 2}, {2, 3}});
  const auto steps = std::make_unique<WalkSteps>();
  Graph w = input;
  static Route route;
  StepRecorder recorder(*steps, 1);
  WalkRoute(3, 1, 3, w, route, recorder);
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  GraphicsScreen graphics(console, RussianPlatformWords());
  graphics.Start("");
  const auto frame = std::make_unique<PixelImage>();
  for (int32_t k = 0; k < WalkFrameCount(*steps); ++k) {
    SCOPED_TRACE(k);
    DrawWalkFrame(graphics, 3, input, *steps, k);
    graphics.ShownImage(*frame);
    EXPECT_EQ(std::memcmp(frame.get(), &run.pictures[1 + k].image, sizeof *frame), 0);
  }
}

// Across the whole walk and back with the keys, each frame as the frame
// stepper draws frame k on its own, and the route picture after it.
TEST(Trace, SteppedBackAndForthEveryFrameIsTheSteppersOwn) {
  const Traced traced;
  std::string keys = "<End>";
  std::vector<int32_t> expected = {0, 6};
  for (int32_t k = 5; k >= 0; --k) keys += k % 2 == 0 ? "<Left>" : "p", expected.push_back(k);
  for (int32_t k = 1; k <= 6; ++k) keys += k % 2 == 0 ? "<Right>" : "n", expected.push_back(k);
  keys += "<Home>";
  expected.push_back(0);
  const ScriptRun run = traced.Run(kToRouteTrace + keys + "q" + "x");
  ASSERT_EQ(run.pictures.size(), expected.size() + 1);
  EXPECT_TRUE(SamePicture(run.pictures.back(), PlainRoutePicture()));

  const Graph input = MakeGraph({{1, 2}, {1, 3}, {2, 3}, {2, 4}});
  const auto steps = std::make_unique<WalkSteps>();
  Graph w = input;
  static Route route;
  StepRecorder recorder(*steps, 1);
  WalkRoute(4, 1, 4, w, route, recorder);
  ASSERT_EQ(steps->count, 6);
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  GraphicsScreen graphics(console, RussianPlatformWords());
  graphics.Start("");
  const auto frame = std::make_unique<PixelImage>();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("shown " + std::to_string(i) + ", frame " + std::to_string(expected[i]));
    DrawWalkFrame(graphics, 4, input, *steps, expected[i]);
    graphics.ShownImage(*frame);
    EXPECT_EQ(std::memcmp(frame.get(), &run.pictures[i].image, sizeof *frame), 0);
    EXPECT_EQ(CounterOf(run.pictures[i]), std::to_string(expected[i]) + "/6");
    // The same walk's goldens, whichever way the frame was reached.
    const char* const golden[7] = {
        "picture/walk_first",    nullptr, nullptr, nullptr, "picture/walk_middle", nullptr,
        "picture/walk_last_step"};
    if (golden[expected[i]] != nullptr) {
      EXPECT_TRUE(MatchesGoldenPicture(run.pictures[i].image, golden[expected[i]]));
    }
  }
}

// The command line asks for the walk with --trace, in the dialogue and with a
// graph file, and not otherwise. That the program as started plays none
// without it is seen through the real binary (TmuxTerminal,
// WithoutTraceTheRoutePictureComesAtOnce).
TEST(Trace, TheCommandLineAsksForIt) {
  CommandLine line;
  const char* const argv[] = {"graphroute", "--trace"};
  EXPECT_EQ(ReadCommandLine(2, argv, line), std::nullopt);
  EXPECT_TRUE(line.trace);
  const char* const withFile[] = {"graphroute", "g.dot", "--trace"};
  EXPECT_EQ(ReadCommandLine(3, withFile, line), std::nullopt);
  EXPECT_TRUE(line.trace);
  EXPECT_STREQ(line.graphFile, "g.dot");
  EXPECT_FALSE(line.route);
  const char* const plain[] = {"graphroute"};
  EXPECT_EQ(ReadCommandLine(1, plain, line), std::nullopt);
  EXPECT_FALSE(line.trace);
}

// Asked for and taken back again, the walk is not played: the route
// picture's key draws the route picture alone.
TEST(Trace, TakenBackTheRouteKeyDrawsTheRoutePictureAlone) {
  Traced traced;
  traced.on = false;
  const ScriptRun run = traced.Run(kToRouteTrace + "x");
  ASSERT_EQ(run.pictures.size(), 1u);
  EXPECT_TRUE(SamePicture(run.pictures.back(), PlainRoutePicture()));
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
}

TEST(Trace, FrameTimeFromTheEnvironment) {
  const struct {
    const char* setting;
    uint32_t ms;
  } kCases[] = {
      {nullptr, 150},
      {"", 150},
      {"0", 0},
      {"40", 40},
      {"10000", 10000},
      {"10001", 10000},
      {"99999999999999999999999", 10000},
      {"-5", 150},
      {"12x", 150},
      {" 40", 150},
      {"abc", 150},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(TraceFrameMs(c.setting), c.ms) << (c.setting != nullptr ? c.setting : "unset");
}

}  // namespace
