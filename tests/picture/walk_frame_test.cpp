// The frames of a walk: goldens of a small walk, what each colour marks, and
// the last frame, which is the route picture itself.
#include "picture/walk_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../graph/graph_fixtures.h"
#include "dialogue/platform_wording.h"
#include "graph/walk_replay.h"
#include "picture/graph_drawing.h"
#include "picture/vertex_layout.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"
#include "support/golden_picture.h"
#include "support/test_pictures.h"
#include "support/walk_frames.h"

namespace {

constexpr uint8_t kCyan = 3, kWhite = 15;

class WalkFrameTest : public ::testing::Test {
 protected:
  void Walk(int vertexCount, const Edges& edges, int start, int end) {
    n = static_cast<uint8_t>(vertexCount);
    input = MakeGraph(edges);
    Graph w = input;
    static Route route;
    StepRecorder recorder(*steps, static_cast<uint8_t>(start));
    found =
        WalkRoute(n, static_cast<uint8_t>(start), static_cast<uint8_t>(end), w, route, recorder);
    graphics.Start("");
  }
  const PixelImage& Frame(int32_t frame) {
    DrawWalkFrame(graphics, n, input, *steps, frame);
    graphics.ShownImage(*image);
    return *image;
  }
  // A quarter of the way along a line, where no other line of these graphs
  // crosses it: the colour found there, allowing a pixel's step either way.
  uint8_t At(const VertexPoint& a, const VertexPoint& b) const {
    const int x = a.x + (b.x - a.x) / 4, y = a.y + (b.y - a.y) / 4;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image->pixels[y + dy][x + dx] != kCyan) return image->pixels[y + dy][x + dx];
    return kCyan;
  }
  VertexPoint Point(int v) const {
    VertexPoints points{};
    LayOutVertices(639, 479, n, points);
    return points.at[v];
  }
  std::string LastText() const {
    const PictureText& text = graphics.Text(graphics.TextCount() - 1);
    return KeptText(text);
  }

  ScriptedKeyboard keyboard;
  TextConsole console{keyboard};
  GraphicsScreen graphics{console, RussianPlatformWords()};
  std::unique_ptr<WalkSteps> steps = std::make_unique<WalkSteps>();
  std::unique_ptr<PixelImage> image = std::make_unique<PixelImage>();
  Graph input{};
  uint8_t n = 0;
  bool found = false;
};

// The triangle with a dead end: 1 to 2 to 3 to 1, back twice, 2 to 4.
TEST_F(WalkFrameTest, SmallWalkGoldens) {
  Walk(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4);
  ASSERT_EQ(steps->count, 6);
  ASSERT_EQ(WalkFrameCount(*steps), 8);
  EXPECT_TRUE(MatchesGoldenPicture(Frame(0), "picture/walk_first"));
  EXPECT_EQ(LastText(), "0/6");
  EXPECT_TRUE(MatchesGoldenPicture(Frame(4), "picture/walk_middle"));
  EXPECT_EQ(LastText(), "4/6");
  EXPECT_TRUE(MatchesGoldenPicture(Frame(6), "picture/walk_last_step"));
  EXPECT_EQ(LastText(), "6/6");
}

// After "back 1 3": 3-1 is used up and left behind, 1-2 and 2-3 are the
// route, 2-4 is still to come, and the walk stands on 3.
TEST_F(WalkFrameTest, ColoursMarkWhatTheWalkDidWithEachEdge) {
  Walk(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4);
  Frame(4);
  EXPECT_EQ(At(Point(1), Point(3)), kUsedUpEdgeColour);
  EXPECT_EQ(At(Point(1), Point(2)), kRouteEdgeColour);
  EXPECT_EQ(At(Point(2), Point(3)), kRouteEdgeColour);
  EXPECT_EQ(At(Point(2), Point(4)), kUnusedEdgeColour);
  EXPECT_EQ(image->pixels[Point(3).y][Point(3).x + 8], kCurrentDiscColour);
  EXPECT_EQ(image->pixels[Point(1).y][Point(1).x + 8], kWhite) << "on the route, stepped back to";
  EXPECT_EQ(image->pixels[0][639], kCyan);
}

// A vertex the walk left behind, off the route, with no edge left, is closed.
TEST_F(WalkFrameTest, AVertexThatCanNoLongerBeEnteredIsMarked) {
  Walk(4, {{1, 2}, {1, 3}}, 1, 4);  // forward 1 2, back 2 1, forward 1 3, back 3 1
  Frame(2);
  EXPECT_EQ(image->pixels[Point(2).y][Point(2).x + 8], kClosedDiscColour);
  EXPECT_EQ(image->pixels[Point(3).y][Point(3).x + 8], kWhite) << "still to be entered";
  EXPECT_EQ(image->pixels[Point(4).y][Point(4).x + 8], kClosedDiscColour) << "no edge at all";
  EXPECT_EQ(image->pixels[Point(1).y][Point(1).x + 8], kCurrentDiscColour);
  bool whiteLabel = false;
  for (int dx = -4; dx <= 4; ++dx)
    whiteLabel |= image->pixels[Point(2).y][Point(2).x + dx] == kClosedLabelColour;
  EXPECT_TRUE(whiteLabel);
}

// The frame after the last step is the route picture, pixel for pixel and text for text.
TEST_F(WalkFrameTest, TheLastFrameIsTheRoutePicture) {
  struct Case {
    const char* name;
    int vertexCount;
    Edges edges;
    int start, end;
    Edges route;
  };
  const Case cases[] = {
      {"found", 4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4, {{1, 2}, {2, 4}}},
      {"not found: discs alone", 4, {{1, 2}, {3, 4}}, 1, 3, {}},
      {"no steps at all", 3, {{2, 3}}, 1, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk(c.vertexCount, c.edges, c.start, c.end);
    const PixelImage& last = Frame(WalkFrameCount(*steps) - 1);
    const int texts = graphics.TextCount();
    const auto expected = std::make_unique<PixelImage>();
    graphics.ClearDevice();
    DrawGraphPicture(graphics, n, MakeGraph(c.route), nullptr);
    graphics.ShownImage(*expected);
    EXPECT_EQ(std::memcmp(&last, expected.get(), sizeof last), 0);
    EXPECT_EQ(texts, graphics.TextCount());
  }
}

TEST_F(WalkFrameTest, RouteOfTheExamplePassIsItsGolden) {
  Walk(3, {{1, 2}, {2, 3}}, 1, 3);
  EXPECT_TRUE(MatchesGoldenPicture(Frame(WalkFrameCount(*steps) - 1), "picture/example_route"));
}

// The counter of the longest walks keeps all its digits for the text cells.
TEST_F(WalkFrameTest, CounterOfALongWalk) {
  Walk(255, CompleteEdges(1, 254), 1, 255);
  ASSERT_EQ(steps->count, 64262);
  Frame(12345);
  EXPECT_EQ(LastText(), "12345/64262");
  EXPECT_EQ(graphics.Text(graphics.TextCount() - 1).ground, kCyan);
}

// Eight vertices, from 1 to 8: after "back 5 6" every kind of edge and disc is
// in sight, so the colours' legend can show them all (GRAPHROUTE_SAVE_TEST_PICTURES=dir
// writes the frame as walk-frame.png).
TEST_F(WalkFrameTest, EveryColourInOneFrame) {
  Walk(8, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {3, 7}, {4, 6}, {5, 6}, {6, 7}, {6, 8}, {7, 8}}, 1, 8);
  ASSERT_EQ(steps->count, 12);
  ASSERT_EQ(std::string(FormatStep(steps->steps[10]).View()), "back 5 6");
  Frame(11);
  SaveTestPicture(*image, "walk-frame");
  EXPECT_EQ(LastText(), "11/12");
  for (const auto& [v, w] : {std::pair{1, 2}, {2, 4}, {3, 4}, {3, 7}, {6, 7}})
    EXPECT_EQ(At(Point(v), Point(w)), kRouteEdgeColour) << v << "-" << w;
  for (const auto& [v, w] : {std::pair{1, 3}, {4, 6}, {5, 6}})
    EXPECT_EQ(At(Point(v), Point(w)), kUsedUpEdgeColour) << v << "-" << w;
  for (const auto& [v, w] : {std::pair{6, 8}, {7, 8}})
    EXPECT_EQ(At(Point(v), Point(w)), kUnusedEdgeColour) << v << "-" << w;
  EXPECT_EQ(image->pixels[Point(6).y][Point(6).x + 8], kCurrentDiscColour);
  EXPECT_EQ(image->pixels[Point(5).y][Point(5).x + 8], kClosedDiscColour);
  for (const int v : {1, 2, 3, 4, 7, 8})
    EXPECT_EQ(image->pixels[Point(v).y][Point(v).x + 8], kWhite) << v;
}

}  // namespace
