// The graph picture: its prompt, the picture at the key wait, and what the
// text screen shows afterwards.
#include "picture/draw_graph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../graph/graph_fixtures.h"
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_scripts.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/platform_wording.h"
#include "picture/vertex_layout.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"
#include "support/golden.h"
#include "support/golden_picture.h"

namespace {

constexpr uint8_t kCyan = 3, kRed = 4, kWhite = 15;

// The graph a DrawGraph-only program draws.
uint8_t drawnCount = 0;
Graph drawnGraph;

void DrawOnly(TextConsole& console, GraphicsScreen& graphics) {
  DrawGraph(console, graphics, DrawPromptBox(RussianTexts()), drawnCount, drawnGraph, nullptr);
}

ScriptRun DrawWith(int vertexCount, const Edges& edges, const std::string& keys) {
  drawnCount = static_cast<uint8_t>(vertexCount);
  drawnGraph = MakeGraph(edges);
  return RunScript(DrawOnly, keys);
}

VertexPoint PointOf(int vertexCount, int v) {
  VertexPoints points{};
  LayOutVertices(639, 479, static_cast<uint8_t>(vertexCount), points);
  return points.at[v];
}

// The example pass, both pictures drawn: Enter draws, a key closes.
const std::string kExamplePass =
    ToNeighbours("3") + "2 0<Enter>3 0<Enter>" + "<Enter>x" + "1<Enter>3<Enter>" + "<Enter>x";

TEST(GraphPicture, ExamplePassShowsTheGraphThenTheRoute) {
  const ScriptRun run = RunKeys(kExamplePass);
  ASSERT_FALSE(run.ended);
  ASSERT_EQ(run.pictures.size(), 2u);
  EXPECT_TRUE(MatchesGoldenPicture(run.pictures[0].image, "picture/example_graph"));
  EXPECT_TRUE(MatchesGoldenPicture(run.pictures[1].image, "picture/example_route"));
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
  EXPECT_FALSE(run.graphicsOpen);
}

// After a failed search the route picture holds discs and labels only.
TEST(GraphPicture, RoutePictureAfterAFailureHasNoEdges) {
  const ScriptRun run = RunKeys(ToNeighbours("3") + "2 0<Enter>0<Enter>" + kPicture +
                                "1<Enter>3<Enter>" + "<Enter>x");
  ASSERT_EQ(run.pictures.size(), 1u);
  EXPECT_TRUE(MatchesGoldenPicture(run.pictures[0].image, "picture/no_edges"));
}

TEST(GraphPicture, CompleteGraphOn255Vertices) {
  const ScriptRun run = DrawWith(255, CompleteEdges(1, 255), "<Enter>x");
  ASSERT_EQ(run.pictures.size(), 1u);
  EXPECT_TRUE(MatchesGoldenPicture(run.pictures[0].image, "picture/complete_255"));
  EXPECT_EQ(run.pictures[0].texts.size(), 255u);
}

TEST(GraphPicture, OneVertexIsOneDiscAndNoLine) {
  const ScriptRun run = DrawWith(1, {}, "<Enter>x");
  ASSERT_EQ(run.pictures.size(), 1u);
  const PixelImage& image = run.pictures[0].image;
  EXPECT_EQ(image.pixels[239][626], kRed);         // the label "1" at the disc's centre row
  EXPECT_EQ(image.pixels[239][626 - 10], kWhite);  // the outline at the left and right ends
  EXPECT_EQ(image.pixels[239][626 + 10], kWhite);
  EXPECT_EQ(image.pixels[239][626 - 11], kCyan);
  EXPECT_EQ(image.pixels[239][319], kCyan);  // nothing else on the ground
}

// Two vertices at the ends of the horizontal axis: their edge runs along the centre row.
TEST(GraphPicture, TwoVerticesEdgeIsTheCentreRow) {
  const ScriptRun run = DrawWith(2, {{1, 2}}, "<Enter>x");
  ASSERT_EQ(run.pictures.size(), 1u);
  const PixelImage& image = run.pictures[0].image;
  for (int x = 12 + 11; x <= 626 - 11; ++x) {
    ASSERT_EQ(image.pixels[239][x], kRed) << x;
    ASSERT_EQ(image.pixels[238][x], kCyan) << x;
    ASSERT_EQ(image.pixels[240][x], kCyan) << x;
  }
}

// The red pixels of the last label, inside its disc, sit centred on the disc.
TEST(GraphPicture, LabelsOfOneTwoAndThreeDigitsAreCentredOnTheirDiscs) {
  for (const int n : {9, 10, 100, 255}) {
    SCOPED_TRACE(n);
    const ScriptRun run = DrawWith(n, {}, "<Enter>x");
    ASSERT_EQ(run.pictures.size(), 1u);
    const VertexPoint centre = PointOf(n, n);
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = centre.y - 9; y <= centre.y + 9; ++y)
      for (int x = centre.x - 9; x <= centre.x + 9; ++x)
        if ((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y) <= 81 &&
            run.pictures[0].image.pixels[y][x] == kRed) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_LE(left, right) << "no label";
    EXPECT_NEAR((left + right) / 2.0, centre.x, 1.0);
    EXPECT_NEAR((top + bottom) / 2.0, centre.y, 1.0);
    const PictureText& label = run.pictures[0].texts.back();
    EXPECT_EQ(KeptText(label), std::to_string(n));
    EXPECT_EQ(label.x, centre.x);
    EXPECT_EQ(label.y, centre.y);
  }
}

// Vertex 255's disc is drawn after label 254: where it overlaps that label,
// outside label 255 itself, only white remains.
TEST(GraphPicture, ALaterDiscCoversTheEarlierLabel) {
  const ScriptRun run = DrawWith(255, {}, "<Enter>x");
  ASSERT_EQ(run.pictures.size(), 1u);
  const PixelImage& image = run.pictures[0].image;
  const VertexPoint earlier = PointOf(255, 254), later = PointOf(255, 255);
  int covered = 0;
  for (int y = earlier.y - 4; y < earlier.y + 4; ++y)
    for (int x = earlier.x - 12; x < earlier.x + 12; ++x) {
      const int dx = x - later.x, dy = y - later.y;
      const bool insideLater = dx * dx + dy * dy < 9 * 9;
      const bool inLaterLabel = std::abs(dx) <= 12 && std::abs(dy) <= 4;
      if (!insideLater || inLaterLabel) continue;
      EXPECT_EQ(image.pixels[y][x], kWhite) << x << "," << y;
      ++covered;
    }
  EXPECT_GT(covered, 0);
}

// Every key but Esc draws. A key in two parts closes the picture with its
// second part the moment it is drawn, before any key wait could show it.
TEST(GraphPicture, AnyKeyButEscDraws) {
  const struct {
    const char* name;
    std::string key;
    std::string close;  // what the picture still waits for
    std::size_t shown;
  } kKeys[] = {
      {"Enter", "<Enter>", "x", 1},    {"letter", "x", "<Enter>", 1}, {"blank", " ", "<Esc>", 1},
      {"function key", "<F2>", "", 0}, {"cursor key", "<Up>", "", 0},
  };
  for (const auto& c : kKeys) {
    SCOPED_TRACE(c.name);
    const ScriptRun run = RunKeys(ToNeighbours("3") + "2 0<Enter>3 0<Enter>" + c.key + c.close);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.pictures.size(), c.shown);
    EXPECT_GT(run.graphicsRevision, 0u);  // drawn, whether shown or not
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_FALSE(run.graphicsOpen);
    EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/start_prompt"));
  }
}

TEST(GraphPicture, EscAtThePromptDrawsNothingAndLeavesTheBox) {
  const ScriptRun run = DrawWith(3, {{1, 2}}, "<Esc>");
  EXPECT_TRUE(run.pictures.empty());
  EXPECT_FALSE(run.graphicsOpen);
  EXPECT_TRUE(MatchesGolden(run.screen, "picture/prompt_after_esc"));
}

// Closing the graphics screen empties the text screen; the window and colours stay the prompt's.
TEST(GraphPicture, AfterThePictureTheTextScreenIsEmpty) {
  ScriptedKeyboard keyboard("<Enter>x");
  TextConsole console(keyboard);
  GraphicsScreen graphics(console, RussianPlatformWords());
  DrawGraph(console, graphics, DrawPromptBox(RussianTexts()), 3, MakeGraph({{1, 2}}), nullptr);
  EXPECT_TRUE(MatchesGolden(console.screen(), "picture/after_picture"));
}

// No graphics adapter: the message wraps inside the prompt's window, black on brown, exit 1.
TEST(GraphPicture, WithoutAGraphicsScreenTheProgramEndsWithOne) {
  const ScriptRun run =
      RunScript(RunProgram, ToNeighbours("3") + "2 0<Enter>3 0<Enter><Enter>", Adapter::kMissing);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.stopLine, "");
  EXPECT_TRUE(run.pictures.empty());
  EXPECT_TRUE(MatchesGolden(run.screen, "picture/graphics_error"));
}

}  // namespace
