// The frame stepper against frames drawn from nothing (the test model of
// support/walk_frames.h): every frame, and frames reached in jumps as the
// player and the animation take them, pixel for pixel and text for text.
#include "picture/frame_stepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../graph/graph_fixtures.h"
#include "dialogue/platform_wording.h"
#include "graph/vertex_names.h"
#include "picture/vertex_name_labels.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/text_characters.h"
#include "support/walk_frames.h"

namespace {

struct Walked {
  Graph input;
  WalkSteps steps;
};

std::unique_ptr<Walked> Walk(int vertexCount, const Edges& edges, int start, int end) {
  auto walked = std::make_unique<Walked>();
  walked->input = MakeGraph(edges);
  Graph w = walked->input;
  static Route route;
  StepRecorder recorder(walked->steps, static_cast<uint8_t>(start));
  WalkRoute(static_cast<uint8_t>(vertexCount), static_cast<uint8_t>(start),
            static_cast<uint8_t>(end), w, route, recorder);
  return walked;
}

std::string Texts(const GraphicsScreen& graphics) {
  std::string texts;
  for (int i = 0; i < graphics.TextCount(); ++i) {
    const PictureText& t = graphics.Text(i);
    texts += std::to_string(t.x) + "," + std::to_string(t.y) + " " + std::to_string(t.colour) +
             "/" + std::to_string(t.ground) + " " + KeptText(t) + ";";
  }
  return texts;
}

class FrameStepperTest : public ::testing::Test {
 protected:
  // Shows `frames` in turn through one stepper; each must equal the model's.
  void Check(uint8_t vertexCount, const Walked& walked, const std::vector<int32_t>& frames,
             const VertexNameLabels* names = nullptr) {
    FrameStepper stepper(stepped, vertexCount, walked.input, walked.steps, *buffers, names);
    ASSERT_EQ(stepper.Count(), WalkFrameCount(walked.steps));
    for (const int32_t frame : frames) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      stepper.Show(frame);
      ASSERT_EQ(stepper.Shown(), frame);
      DrawWalkFrame(model, vertexCount, walked.input, walked.steps, frame, names);
      stepped.ShownImage(*ours);
      model.ShownImage(*theirs);
      ASSERT_EQ(std::memcmp(ours.get(), theirs.get(), sizeof(PixelImage)), 0);
      ASSERT_EQ(Texts(stepped), Texts(model));
    }
  }
  static std::vector<int32_t> Every(const Walked& walked) {
    std::vector<int32_t> frames;
    for (int32_t k = 0; k < WalkFrameCount(walked.steps); ++k) frames.push_back(k);
    return frames;
  }

  ScriptedKeyboard keyboard;
  TextConsole console{keyboard};
  GraphicsScreen stepped{console, RussianPlatformWords()};
  GraphicsScreen model{console, RussianPlatformWords()};
  std::unique_ptr<FrameStepperBuffers> buffers = std::make_unique<FrameStepperBuffers>();
  std::unique_ptr<PixelImage> ours = std::make_unique<PixelImage>();
  std::unique_ptr<PixelImage> theirs = std::make_unique<PixelImage>();

  void SetUp() override {
    stepped.Start("");
    model.Start("");
  }
};

TEST_F(FrameStepperTest, EveryFrameAsDrawnFromNothing) {
  struct Case {
    const char* name;
    int vertexCount;
    Edges edges;
    int start, end;
  };
  std::mt19937 rng(20);
  const Case cases[] = {
      {"triangle with a dead end", 4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4},
      {"no route: steps back to the start", 4, {{1, 2}, {3, 4}}, 1, 3},
      {"no step at all", 3, {{2, 3}}, 1, 3},
      {"closed walk from 1 to 1", 3, {{1, 2}, {2, 3}, {3, 1}}, 1, 1},
      // Crossing lines of every kind: a route line over a used one over an unused one.
      {"40 vertices, 200 random edges", 40, RandomEdges(rng, 40, 200), 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto walked = Walk(c.vertexCount, c.edges, c.start, c.end);
    Check(static_cast<uint8_t>(c.vertexCount), *walked, Every(*walked));
  }
}

// A graph whose file names its vertices: the names stand beside the discs in every frame.
TEST_F(FrameStepperTest, NamesBesideTheDiscs) {
  static VertexNames names;
  ClearVertexNames(names);
  const char* const towns[] = {"", "Tver", "Klin", "Moscow", "Nizhny Novgorod"};
  for (int v = 1; v <= 4; ++v) SetVertexName(names, static_cast<uint8_t>(v), towns[v]);
  names.named = true;
  const auto labels = std::make_unique<VertexNameLabels>(names, 4, "names: --vertices");
  const auto walked = Walk(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4);
  Check(4, *walked, Every(*walked), labels.get());
  ASSERT_NE(Texts(stepped).find("Moscow"), std::string::npos);
}

// The player and the animation skip frames, and the player steps back: any
// frame, reached from any other, is the frame drawn from nothing.
TEST_F(FrameStepperTest, FramesInJumpsForwardAndBack) {
  const auto walked = Walk(40, CompleteEdges(1, 39), 1, 40);  // 1482 steps, every edge used
  ASSERT_EQ(walked->steps.count, 1482);
  Check(40, *walked, {0, 1, 2, 487, 488, 1000, 1481, 1482, 1483, 1000, 2, 0, 1483, 487, 486});

  const auto complete = Walk(255, CompleteEdges(1, 255), 1, 255);  // the biggest picture
  Check(255, *complete, {0, 1, 2, 100, 505, 506, 507, 100, 0, 507, 506});

  const auto small = Walk(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4);
  FrameStepper stepper(stepped, 4, small->input, small->steps, *buffers, nullptr);
  stepper.Show(5);
  stepper.Show(2);
  EXPECT_EQ(stepper.Shown(), 2);
  stepper.Show(100);
  EXPECT_EQ(stepper.Shown(), stepper.RoutePicture());
  stepper.Show(-3);
  EXPECT_EQ(stepper.Shown(), 0);
}

// Across a whole small walk: forward to the route picture, back to the first
// frame one by one, then back and forth, every frame the one drawn from nothing.
TEST_F(FrameStepperTest, BackAndForthAcrossAWholeWalk) {
  const auto walked = Walk(5, {{1, 2}, {2, 3}, {3, 1}, {2, 4}, {4, 5}, {3, 5}}, 1, 5);
  std::vector<int32_t> frames = Every(*walked);
  for (int32_t k = WalkFrameCount(walked->steps) - 1; k >= 0; --k) frames.push_back(k);
  for (int32_t k = 1; k < WalkFrameCount(walked->steps); ++k) {
    frames.push_back(k);
    frames.push_back(k - 1);
  }
  Check(5, *walked, frames);
}

}  // namespace

namespace {

// The step behind each frame in the --trace line's words, by name where the
// vertices have names; nothing before the first step and on the route picture.
TEST(FrameStepWords, EachFrameInTheTraceLinesWords) {
  const auto walked = Walk(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4);
  const char* const expected[] = {"",         "forward 1 2", "forward 2 3", "forward 3 1",
                                  "back 1 3", "back 3 2",    "forward 2 4", ""};
  for (int32_t k = 0; k < 8; ++k)
    EXPECT_EQ(FrameStepWords(walked->steps, nullptr, k), expected[k]) << k;
  static VertexNames names;
  ClearVertexNames(names);
  const char* const towns[] = {"", "Tver", "Klin", "Москва", "Ostashkov"};
  for (int v = 1; v <= 4; ++v) SetVertexName(names, static_cast<uint8_t>(v), towns[v]);
  names.named = true;
  EXPECT_EQ(FrameStepWords(walked->steps, &names, 3), "forward Москва Tver");
  EXPECT_EQ(FrameStepWords(walked->steps, &names, 5), "back Москва Klin");
}

std::unique_ptr<VertexNameLabels> LabelsOf(const std::vector<std::string>& towns) {
  const auto names = std::make_unique<VertexNames>();
  ClearVertexNames(*names);
  for (std::size_t v = 0; v < towns.size(); ++v)
    SetVertexName(*names, static_cast<uint8_t>(v + 1), towns[v]);
  names->named = true;
  return std::make_unique<VertexNameLabels>(*names, static_cast<uint8_t>(towns.size()),
                                            "names: --vertices");
}

// Two walks of two named graphs stepped at once, as a player and a batch in
// one process might: each stepper works in buffers of its own and draws the
// names it was given, so neither frame, the route pictures included, shows
// anything of the other walk or the other graph's names.
TEST_F(FrameStepperTest, TwoSteppersAtOnceNeverSeeEachOther) {
  const auto first = Walk(4, {{1, 2}, {2, 3}, {3, 1}, {2, 4}}, 1, 4);
  const auto second = Walk(6, {{1, 6}, {1, 2}, {2, 5}, {5, 6}, {3, 4}}, 1, 6);
  const auto firstNames = LabelsOf({"Tver", "Klin", "Moscow", "Pskov"});
  const auto secondNames = LabelsOf({"Київ", "Zürich", "Αθήνα", "Oslo", "Riga", "Bern"});
  const auto otherBuffers = std::make_unique<FrameStepperBuffers>();
  GraphicsScreen other{console, RussianPlatformWords()};
  other.Start("");
  FrameStepper one(stepped, 4, first->input, first->steps, *buffers, firstNames.get());
  FrameStepper two(other, 6, second->input, second->steps, *otherBuffers, secondNames.get());
  const int32_t frames = std::max(one.Count(), two.Count());
  for (int32_t frame = 0; frame < frames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    one.Show(frame);
    two.Show(frame);
    const struct {
      GraphicsScreen& screen;
      uint8_t vertexCount;
      const Walked& walked;
      int32_t shown;
      const VertexNameLabels* names;
      const char* own;      // a name of its own graph
      const char* foreign;  // one of the other's
    } views[] = {{stepped, 4, *first, one.Shown(), firstNames.get(), "Moscow", "Zürich"},
                 {other, 6, *second, two.Shown(), secondNames.get(), "Київ", "Tver"}};
    for (const auto& view : views) {
      DrawWalkFrame(model, view.vertexCount, view.walked.input, view.walked.steps, view.shown,
                    view.names);
      view.screen.ShownImage(*ours);
      model.ShownImage(*theirs);
      ASSERT_EQ(std::memcmp(ours.get(), theirs.get(), sizeof(PixelImage)), 0);
      ASSERT_EQ(Texts(view.screen), Texts(model));
      const std::string texts = Texts(view.screen);
      EXPECT_NE(texts.find(view.own), std::string::npos) << texts;
      EXPECT_EQ(texts.find(view.foreign), std::string::npos) << texts;
    }
  }
}

}  // namespace
