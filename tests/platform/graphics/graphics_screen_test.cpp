// The screen's states: not started, started, closed; its settings and what the
// view reads.
#include "platform/graphics/graphics_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "dialogue/platform_wording.h"
#include "graphics_fixture.h"
#include "platform/console/program_end.h"
#include "support/golden.h"
#include "support/screen_text.h"

using namespace std::string_view_literals;

namespace {

// Takes GraphicsScreen through its states and checks three things around each change: the text
// console, the pixels and the revision number. Pairing a name with a call lets one loop try the
// settings and drawings in each state that is not open and name the one that failed. Tests of
// opening and closing build their own console and screen, since GraphicsTest has already called
// Start by the time its body runs. A revision is read before the step under test and compared
// after it, to see whether the step counted as a change.
struct Operation {
  const char* name;
  std::function<void(GraphicsScreen&)> run;
};

// A setting or drawing is tested in the states that are not open only if it has an entry here, so
// a new one needs its own line.
const Operation kOperations[] = {
    {"SetBackgroundColour", [](GraphicsScreen& g) { g.SetBackgroundColour(3); }},
    {"SetColour", [](GraphicsScreen& g) { g.SetColour(4); }},
    {"Line", [](GraphicsScreen& g) { g.Line(0, 0, 10, 10); }},
    {"SetTextAlignment",
     [](GraphicsScreen& g) {
       g.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
     }},
    {"SetFillSolid", [](GraphicsScreen& g) { g.SetFillSolid(15); }},
    {"PieSlice", [](GraphicsScreen& g) { g.PieSlice(10, 10, 0, 360, 5); }},
    {"WriteText", [](GraphicsScreen& g) { g.WriteText(10, 10, "1"); }},
};

// Three ways to be without an open screen: Start was not called, Start was called on a screen
// built with false as its second argument, or Start succeeded and Close followed.
enum class NotOpen { kNeverStarted, kNoAdapter, kClosed };

TEST(GraphicsNotStarted, EverySettingOrDrawingWritesTheErrorAndEndsWithOne) {
  for (const NotOpen state : {NotOpen::kNeverStarted, NotOpen::kNoAdapter, NotOpen::kClosed}) {
    for (const Operation& op : kOperations) {
      ScriptedKeyboard keyboard;
      TextConsole console(keyboard);
      auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords(),
                                                       state != NotOpen::kNoAdapter);
      if (state == NotOpen::kNoAdapter) graphics->Start("");
      if (state == NotOpen::kClosed) {
        graphics->Start("");
        graphics->Close();
      }
      EXPECT_FALSE(graphics->IsOpen());
      console.Write("Prompt: "sv);
      const uint64_t revision = graphics->Revision();
      try {
        op.run(*graphics);
        ADD_FAILURE() << op.name << ": the program went on";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 1) << op.name;
      }
      EXPECT_EQ(TrimmedRow(console.screen(), 1),
                "Prompt: Graphics error: graphics screen could not be opened")
          << op.name;
      EXPECT_EQ(console.screen().cursorX, 1) << op.name << ": a line end follows";
      EXPECT_EQ(console.screen().cursorY, 2) << op.name;
      EXPECT_EQ(graphics->Revision(), revision) << op.name;
    }
  }
}

TEST(GraphicsNotStarted, ErrorScreen) {
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords(), false);
  graphics->Start("C:\\DRIVERS");
  EXPECT_THROW(graphics->SetBackgroundColour(3), ProgramEnd);
  EXPECT_TRUE(MatchesGolden(console.screen(), "graphics/not_started"));
}

TEST(GraphicsNotStarted, SizesStillAnswerAndCloseDoesNothing) {
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords(), false);
  graphics->Start("");
  console.Write("kept"sv);
  const uint64_t revision = graphics->Revision();
  graphics->Close();
  EXPECT_EQ(graphics->MaxX(), 639);
  EXPECT_EQ(graphics->MaxY(), 479);
  EXPECT_EQ(graphics->Aspect(), 10000);
  EXPECT_EQ(graphics->Revision(), revision);
  EXPECT_EQ(TrimmedRow(console.screen(), 1), "kept") << "no mode change, no reset";
}

TEST(GraphicsStart, OpensWithItsDefaultsAndResetsTheTextDisplay) {
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  console.SetWindow(3, 4, 40, 10);
  console.SetForeground(14);
  console.Write("text before"sv);
  const uint64_t revision = graphics->Revision();
  graphics->Start("");
  EXPECT_TRUE(graphics->IsOpen());
  EXPECT_GT(graphics->Revision(), revision);
  EXPECT_EQ(TrimmedRow(console.screen(), 4), "");
  EXPECT_EQ(console.screen().cursorX, 3);
  EXPECT_EQ(console.screen().cursorY, 4);
  EXPECT_EQ(console.screen().window, (Rect{3, 4, 40, 10}));
  EXPECT_EQ(console.screen().attr, 14);

  EXPECT_TRUE(InkedPixels(graphics->Pixels()).empty());
  EXPECT_EQ(graphics->BackgroundColour(), 0);
  graphics->PieSlice(100, 100, 0, 360, 5);
  graphics->Line(0, 0, 20, 0);
  graphics->WriteText(200, 200, "H");
  const PixelImage& p = graphics->Pixels();
  EXPECT_EQ(p.pixels[100][100], 15) << "fill 15";
  EXPECT_EQ(p.pixels[100][105], 15) << "drawing colour 15";
  EXPECT_EQ(p.pixels[0][20], 15);
  EXPECT_EQ(p.pixels[201][202], 15) << "left and top: the cell starts at the point";

  console.Write("during"sv);
  graphics->SetBackgroundColour(5);
  graphics->Start("");  // starting again starts afresh
  EXPECT_TRUE(InkedPixels(graphics->Pixels()).empty());
  EXPECT_EQ(graphics->BackgroundColour(), 0);
  EXPECT_EQ(graphics->TextCount(), 0);
  EXPECT_EQ(TrimmedRow(console.screen(), 4), "");

  const uint64_t beforeClose = graphics->Revision();
  console.Write("again"sv);
  graphics->Close();
  EXPECT_FALSE(graphics->IsOpen());
  EXPECT_GT(graphics->Revision(), beforeClose);
  EXPECT_EQ(TrimmedRow(console.screen(), 4), "") << "closing changes the mode back";
}

TEST_F(GraphicsTest, BackgroundColourShowsInEveryPixelOfColourZero) {
  graphics.SetColour(7);
  graphics.Line(0, 0, 9, 0);
  graphics.SetColour(16);  // 16 is 0: drawn as colour 0, shown as the background
  graphics.Line(0, 1, 9, 1);
  const uint64_t revision = graphics.Revision();
  // Taken modulo 16: 19 becomes 3.
  graphics.SetBackgroundColour(19);
  EXPECT_GT(graphics.Revision(), revision);
  EXPECT_EQ(graphics.BackgroundColour(), 3);
  auto shown = BlankImage();
  // The background is put in only while copying to the caller's image. The screen's own pixels
  // keep 0, which is why a later background change can still reach them.
  graphics.ShownImage(*shown);
  EXPECT_EQ(shown->pixels[0][5], 7);
  EXPECT_EQ(shown->pixels[1][5], 3);
  EXPECT_EQ(shown->pixels[479][639], 3);
  EXPECT_EQ(At(5, 1), 0) << "the drawn colour numbers stay";
  graphics.SetBackgroundColour(1);
  graphics.ShownImage(*shown);
  EXPECT_EQ(shown->pixels[200][300], 1) << "a later background change shows too";
}

TEST_F(GraphicsTest, RevisionGrowsWithEveryDrawing) {
  const std::function<void()> drawings[] = {
      [&] { graphics.Line(5, 5, 50, 50); },
      [&] { graphics.Line(50, 50, 5, 5); },  // a repeat still counts
      [&] { graphics.PieSlice(100, 100, 0, 360, 10); },
      [&] { graphics.WriteText(10, 10, "12"); },
      [&] { graphics.SetBackgroundColour(2); },
  };
  for (const auto& draw : drawings) {
    // Read anew for each drawing, so that each one has to raise the number by itself; a single
    // reading before the loop would let the first drawing cover for the rest.
    const uint64_t revision = graphics.Revision();
    draw();
    EXPECT_GT(graphics.Revision(), revision);
  }
}

}  // namespace
