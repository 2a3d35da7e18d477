// The walk played before the route picture: its pace against the keyboard's
// clock, the 20 s it may take at most, and the frames it shows.
#include "picture/walk_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../graph/graph_fixtures.h"
#include "dialogue/platform_wording.h"
#include "picture/draw_graph.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"

namespace {

TEST(WalkPlayer, StepsForTheNextFrame) {
  const struct {
    int32_t stepsLeft;
    uint64_t timeLeftMs, frameMs;
    int32_t steps;
  } kCases[] = {
      {6, 19850, 150, 1},        // a short walk: a step a frame
      {64262, 19850, 150, 487},  // 132 frames left for 64262 steps
      {10, 300, 150, 5},         // two frames left: half each, the last one ends the walk
      {10, 299, 150, 10},        // one frame left: all the rest
      {10, 149, 150, 0},         // no frame fits: the walk is over
      {0, 19850, 150, 0},        // nothing left to take
      {5, 20000, 0, 1},          // no pace: a frame still lasts at least a millisecond
  };
  for (const auto& c : kCases)
    EXPECT_EQ(StepsForNextFrame(c.stepsLeft, c.timeLeftMs, c.frameMs), c.steps)
        << c.stepsLeft << " steps, " << c.timeLeftMs << " ms left, " << c.frameMs << " ms a frame";
}

// Counts the frames a view was shown, and what their counters said.
class FrameCounter : public ConsoleView {
 public:
  void Watch(const GraphicsScreen& graphics) { graphics_ = &graphics; }
  void Present(const Screen&) override {
    if (!graphics_->IsOpen() || graphics_->Revision() == shown_) return;
    shown_ = graphics_->Revision();
    passing += graphics_->ShowsPassingFrames();
    const PictureText& last = graphics_->Text(graphics_->TextCount() - 1);
    counters.push_back(KeptText(last));
  }
  int passing = 0;
  std::vector<std::string> counters;

 private:
  const GraphicsScreen* graphics_ = nullptr;
  uint64_t shown_ = 0;
};

struct Played {
  uint64_t clockMs;
  int frames;
  std::string firstCounter, lastCounter;
};

Played PlayUntouched(int vertexCount, const Edges& edges, int start, int end, uint32_t frameMs) {
  const Graph input = MakeGraph(edges);
  const auto steps = std::make_unique<WalkSteps>();
  Graph w = input;
  static Route route;
  StepRecorder recorder(*steps, static_cast<uint8_t>(start));
  WalkRoute(static_cast<uint8_t>(vertexCount), static_cast<uint8_t>(start),
            static_cast<uint8_t>(end), w, route, recorder);
  ScriptedKeyboard keyboard;
  FrameCounter view;
  TextConsole viewed(keyboard, &view);
  GraphicsScreen graphics(viewed, RussianPlatformWords());
  view.Watch(graphics);
  graphics.Start("");
  PlayWalk(viewed, graphics, static_cast<uint8_t>(vertexCount),
           WalkTrace{&input, steps.get(), frameMs}, nullptr);
  EXPECT_FALSE(graphics.ShowsPassingFrames());
  EXPECT_EQ(graphics.TextCount(), 0) << "left as a start leaves it";
  return {keyboard.NowMs(), view.passing, view.counters.front(), view.counters.back()};
}

// Nobody touches a key: every frame holds its time, a long walk takes several
// steps a frame, and the whole walk fits in 20 s.
TEST(WalkPlayer, PacedWithinTheLimit) {
  const Played shortWalk = PlayUntouched(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4, 150);
  EXPECT_EQ(shortWalk.frames, 7);
  EXPECT_EQ(shortWalk.clockMs, 7u * 150);
  EXPECT_EQ(shortWalk.lastCounter, "6/6");

  const Played longWalk = PlayUntouched(40, CompleteEdges(1, 39), 1, 40, 150);  // 1482 steps
  EXPECT_LE(longWalk.clockMs, kLongestWalkMs);
  EXPECT_GE(longWalk.clockMs, kLongestWalkMs - 2 * 150);
  EXPECT_EQ(longWalk.frames, static_cast<int>(kLongestWalkMs / 150));
  EXPECT_EQ(longWalk.firstCounter, "0/1482");
  EXPECT_EQ(longWalk.lastCounter, "1482/1482") << "the end of the walk is always shown";

  const Played slow = PlayUntouched(40, CompleteEdges(1, 39), 1, 40, 60000);
  EXPECT_EQ(slow.frames, 2) << "a frame holds 10 s at most: the start and the end";
  EXPECT_EQ(slow.clockMs, 2 * uint64_t{kLongestFrameMs});
}

}  // namespace
