// Pixel pictures in real X terminals under Xvfb: the program runs in the
// terminal, keys are typed with xdotool, and the window's pixels are read back
// with xwd. The text screens are checked cell by cell against the model's
// colours; the picture against the placement and vertex layout the program
// computes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dialogue/program_flow.h"
#include "picture/vertex_layout.h"
#include "platform/console/vga_palette.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "support/program_run.h"
#include "support/xvfb_terminal.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 32;
constexpr Rgb kCyan = kVgaRgb[3];
constexpr Rgb kRed = kVgaRgb[4];
constexpr Rgb kWhite = kVgaRgb[15];

// The example pass, stage by stage, as the model's keys.
constexpr const char* kToTitle = "";
constexpr const char* kToCount = "<Enter>";
constexpr const char* kToInstructions = "<Enter>3<Enter>";
constexpr const char* kToGraphPrompt = "<Enter>3<Enter>x2 0<Enter>3 0<Enter>";
constexpr const char* kToStartPrompt = "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Enter>x";

Screen ModelScreen(const char* script) {
  return RunScript(RunProgram, script).screen;
}

// Where the text cells lie in the window: its size over kColumns x kRows, the
// rest split evenly as the terminal's border.
struct CellGrid {
  int width, height;  // pixels of one cell
  int left, top;      // pixel of cell (1,1)'s top-left corner
};

CellGrid GridOf(const WindowImage& image) {
  const int width = image.width / kColumns;
  const int height = image.height / kRows;
  return {width, height, (image.width - width * kColumns) / 2, (image.height - height * kRows) / 2};
}

// Every blank cell of `model` shows its background at its centre, and every
// cell with a glyph shows some ink. The cursor's cell is left out.
::testing::AssertionResult ShowsScreen(const WindowImage& image, const Screen& model) {
  const CellGrid grid = GridOf(image);
  int wrong = 0;
  std::string first;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = model.At(column, row);
      const Rgb ground = kVgaRgb[Background(cell.attr)];
      if ((column == model.cursorX && row == model.cursorY) || Blinks(cell.attr) ||
          Foreground(cell.attr) == Background(cell.attr))
        continue;
      const int left = grid.left + (column - 1) * grid.width;
      const int top = grid.top + (row - 1) * grid.height;
      std::string fault;
      if (cell.glyph == ' ' || cell.glyph == 0xFF) {  // 0xFF: the no-break space
        const Rgb shown = image.At(left + grid.width / 2, top + grid.height / 2);
        if (shown != ground) fault = HexColour(shown) + " for " + HexColour(ground);
      } else {
        bool ink = false;
        for (int y = top; y < top + grid.height && !ink; ++y) {
          for (int x = left; x < left + grid.width && !ink; ++x) ink = image.At(x, y) != ground;
        }
        if (!ink) fault = "no glyph on " + HexColour(ground);
      }
      if (fault.empty()) continue;
      if (wrong++ == 0) {
        first = "cell (" + std::to_string(column) + "," + std::to_string(row) + ") " + fault;
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " cells differ from the model, first " << first;
}

// Sixel sets colours in whole percent, so #AA comes back as #AB: a picture's
// colours may be off by `slack` in each channel.
bool Like(Rgb shown, Rgb colour, int slack) {
  return std::abs(shown.red - colour.red) <= slack &&
         std::abs(shown.green - colour.green) <= slack &&
         std::abs(shown.blue - colour.blue) <= slack;
}

bool HasColour(const WindowImage& image, Rgb colour, int slack) {
  return std::any_of(image.pixels.begin(), image.pixels.end(),
                     [&](Rgb shown) { return Like(shown, colour, slack); });
}

// `colour` at (x,y) or one pixel beside it.
bool ColourNear(const WindowImage& image, int x, int y, Rgb colour, int slack) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (Like(image.At(x + dx, y + dy), colour, slack)) return true;
    }
  }
  return false;
}

struct Box {
  int left, top, width, height;
};

// The bounding box of every pixel of `colour`; width 0 when there is none.
Box BoundsOf(const WindowImage& image, Rgb colour, int slack) {
  int x1 = image.width, y1 = image.height, x2 = -1, y2 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!Like(image.At(x, y), colour, slack)) continue;
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  }
  if (x2 < 0) return {0, 0, 0, 0};
  return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// The picture of the path 1-2-3: a cyan rectangle of the placement's size at
// the placement's cells, a white disc with a red number at each vertex, a red
// line 1-2, and none 1-3.
::testing::AssertionResult ShowsPathPicture(const WindowImage& image, PictureKind kind, int slack) {
  const CellGrid grid = GridOf(image);
  const PicturePlacement place = PlacePicture(kind, kColumns, kRows, grid.width, grid.height, 0, 0);
  const Box ground = BoundsOf(image, kCyan, slack);
  const int wantLeft = grid.left + (place.column - 1) * grid.width;
  const int wantTop = grid.top + (place.row - 1) * grid.height;
  if (ground.width != place.width || ground.height != place.height ||
      std::abs(ground.left - wantLeft) > 1 || std::abs(ground.top - wantTop) > 1) {
    return ::testing::AssertionFailure()
           << "cyan " << ground.width << "x" << ground.height << " at " << ground.left << ","
           << ground.top << ", placed " << place.width << "x" << place.height << " at " << wantLeft
           << "," << wantTop << " (cells " << grid.width << "x" << grid.height << ")";
  }
  const int factor = place.width / 640;
  VertexPoints points{};
  LayOutVertices(639, 479, 3, points);
  const auto at = [&](int v) {
    return std::pair{ground.left + points.at[v].x * factor, ground.top + points.at[v].y * factor};
  };
  for (int v = 1; v <= 3; ++v) {
    const auto [x, y] = at(v);
    const std::string where =
        "vertex " + std::to_string(v) + " at " + std::to_string(x) + "," + std::to_string(y) + ": ";
    if (!ColourNear(image, x - 8 * factor, y, kWhite, slack))
      return ::testing::AssertionFailure() << where << "no white disc 8 px left";
    if (!ColourNear(image, x - 12 * factor, y, kCyan, slack))
      return ::testing::AssertionFailure() << where << "no ground 12 px left";
    bool label = false;
    for (int dy = -5 * factor; dy <= 5 * factor && !label; ++dy) {
      for (int dx = -5 * factor; dx <= 5 * factor && !label; ++dx) {
        label = Like(image.At(x + dx, y + dy), kRed, slack);
      }
    }
    if (!label) return ::testing::AssertionFailure() << where << "no red number";
  }
  const auto [x1, y1] = at(1);
  const auto [x2, y2] = at(2);
  const auto [x3, y3] = at(3);
  if (!ColourNear(image, (x1 + x2) / 2, (y1 + y2) / 2, kRed, slack))
    return ::testing::AssertionFailure() << "no red line 1-2 at its midpoint";
  if (!Like(image.At((x1 + x3) / 2, (y1 + y3) / 2), kCyan, slack))
    return ::testing::AssertionFailure() << "something between 1 and 3, which share no edge";
  return ::testing::AssertionSuccess();
}

// Around the picture, a cell's width and height inside it, the terminal is
// black as a monitor's border is: the strips left and right of the picture,
// the rows above and below it, the bottom row.
::testing::AssertionResult BlackAround(const WindowImage& image, PictureKind kind) {
  const CellGrid grid = GridOf(image);
  const PicturePlacement place = PlacePicture(kind, kColumns, kRows, grid.width, grid.height, 0, 0);
  const int left = grid.left + (place.column - 1) * grid.width;
  const int top = grid.top + (place.row - 1) * grid.height;
  const int right = left + place.width;
  const int bottom = top + place.height;
  const int middleX = left + place.width / 2;
  const int middleY = top + place.height / 2;
  const int textRight = grid.left + kColumns * grid.width;
  const int textBottom = grid.top + kRows * grid.height;
  const struct {
    const char* where;
    int x, y;
  } kSamples[] = {
      {"left of the picture", (grid.left + left) / 2, middleY},
      {"right of the picture", (right + textRight) / 2, middleY},
      {"above the picture", middleX, (grid.top + top) / 2},
      {"below the picture", middleX, (bottom + textBottom) / 2},
      {"the bottom-right cell", textRight - grid.width / 2, textBottom - grid.height / 2},
  };
  for (const auto& sample : kSamples) {
    if (sample.x <= grid.left || sample.x >= textRight - 1 || sample.y <= grid.top ||
        sample.y >= textBottom - 1 ||
        (sample.x >= left - 1 && sample.x <= right && sample.y >= top - 1 && sample.y <= bottom))
      continue;  // no such strip: the picture reaches the text area's edge there
    const Rgb shown = image.At(sample.x, sample.y);
    if (shown != Rgb{0, 0, 0})
      return ::testing::AssertionFailure()
             << sample.where << " at " << sample.x << "," << sample.y << " is " << HexColour(shown);
  }
  return ::testing::AssertionSuccess();
}

// The failing capture goes to the test's temporary folder, named after the test.
::testing::AssertionResult KeptCapture(const WindowImage& image,
                                       ::testing::AssertionResult verdict) {
  if (image.empty()) return verdict;
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  const std::string path = ::testing::TempDir() + "graphroute-" + name + ".ppm";
  std::ofstream(path, std::ios::binary) << PpmBytes(image);
  return verdict << "; the window is kept in " << path;
}

// With GRAPHROUTE_SAVE_TEST_PICTURES=dir, a capture to look at, as a PPM file
// named after the test and `stage`.
void KeepForLooking(const WindowImage& image, const char* stage) {
  const char* folder = std::getenv("GRAPHROUTE_SAVE_TEST_PICTURES");
  if (folder == nullptr || *folder == '\0') return;
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  std::ofstream(std::string(folder) + "/" + name + "-" + stage + ".ppm", std::ios::binary)
      << PpmBytes(image);
}

// Captures every 200 ms until `check` accepts one; its last verdict otherwise.
::testing::AssertionResult Eventually(
    const XvfbTerminal& terminal,
    const std::function<::testing::AssertionResult(const WindowImage&)>& check,
    std::chrono::seconds timeout = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  ::testing::AssertionResult last = ::testing::AssertionFailure() << "no capture";
  for (;;) {
    const WindowImage image = terminal.Capture();
    if (!image.empty()) {
      last = check(image);
      if (last) return last;
    }
    if (std::chrono::steady_clock::now() >= deadline) return KeptCapture(image, last);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

::testing::AssertionResult EventuallyShows(const XvfbTerminal& terminal, const char* script) {
  const Screen model = ModelScreen(script);
  return Eventually(terminal, [&](const WindowImage& image) { return ShowsScreen(image, model); });
}

struct TerminalCase {
  const char* name;
  std::vector<std::string> command;  // the program's path follows
  const char* windowClass;
  PictureKind picture;
  int slack;       // in each colour channel of the picture
  Rgb background;  // the terminal's own, outside the program's 80 x 25
  friend void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<std::string> kXtermFont = {"-fa", "DejaVu Sans Mono", "-fs",
                                             "11",  "-geometry",        "100x32+0+0"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string SkipReason(const std::vector<std::string>& command) {
  const std::string missing = MissingPrograms(Joined(kXvfbTools, {command[0]}));
  return missing.empty() ? "" : "not installed: " + missing;
}

class XTerminalPicture : public ::testing::TestWithParam<TerminalCase> {};

// The graph picture at its place and size, then a key: the picture is gone and
// the start prompt is back.
TEST_P(XTerminalPicture, ShowsTheGraphPictureAndAKeyClosesIt) {
  const TerminalCase& c = GetParam();
  const std::string skip = SkipReason(c.command);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const XvfbTerminal terminal(Joined(c.command, {GRAPHROUTE_BINARY}), c.windowClass);
  ASSERT_TRUE(terminal.started()) << terminal.failure();

  ASSERT_TRUE(EventuallyShows(terminal, kToTitle));
  terminal.Press("Return");
  ASSERT_TRUE(EventuallyShows(terminal, kToCount));
  terminal.Type("3");
  terminal.Press("Return");
  ASSERT_TRUE(EventuallyShows(terminal, kToInstructions));
  terminal.Type("x");
  terminal.Type("2 0");
  terminal.Press("Return");
  terminal.Type("3 0");
  terminal.Press("Return");
  ASSERT_TRUE(EventuallyShows(terminal, kToGraphPrompt));
  terminal.Press("Return");
  EXPECT_TRUE(Eventually(terminal, [&](const WindowImage& image) {
    const ::testing::AssertionResult picture = ShowsPathPicture(image, c.picture, c.slack);
    if (!picture) return picture;
    KeepForLooking(image, "picture");
    return BlackAround(image, c.picture);
  }));

  // The black goes with the picture: outside the 80 x 25 screen, the terminal's own ground.
  terminal.Type("x");
  const Screen startPrompt = ModelScreen(kToStartPrompt);
  EXPECT_TRUE(Eventually(terminal, [&](const WindowImage& image) {
    if (HasColour(image, kCyan, c.slack)) return ::testing::AssertionFailure() << "cyan left";
    const CellGrid grid = GridOf(image);
    const Rgb outside = image.At(grid.left + kColumns * grid.width - grid.width / 2,
                                 grid.top + kRows * grid.height - grid.height / 2);
    if (outside != c.background)
      return ::testing::AssertionFailure() << "outside the screen " << HexColour(outside);
    KeepForLooking(image, "after");
    return ShowsScreen(image, startPrompt);
  }));
}

const auto kCaseName = [](const ::testing::TestParamInfo<TerminalCase>& info) {
  return std::string(info.param.name);
};

INSTANTIATE_TEST_SUITE_P(Sixel, XTerminalPicture,
                         ::testing::Values(TerminalCase{
                             "XtermVt340",
                             Joined({"xterm", "-ti", "vt340"}, Joined(kXtermFont, {"-e"})), "xterm",
                             PictureKind::kSixel, 2, Rgb{0xFF, 0xFF, 0xFF}}),
                         kCaseName);

// Kitty shows the image at its own pixel size: no cells to cover are named,
// since kitty would stretch 640 x 480 to fill whole 9 x 18 cells (648 x 486).
INSTANTIATE_TEST_SUITE_P(Kitty, XTerminalPicture,
                         ::testing::Values(TerminalCase{
                             "Kitty",
                             {"kitty", "--config", "NONE", "-o", "font_family=DejaVu Sans Mono",
                              "-o", "font_size=11", "-o", "initial_window_width=100c", "-o",
                              "initial_window_height=32c", "-o", "remember_window_size=no"},
                             "kitty",
                             PictureKind::kKitty,
                             0,
                             Rgb{0, 0, 0}}),
                         kCaseName);

// Plain xterm shows no pixels but takes exact colours: brown stays #AA5500,
// not the dark yellow of its own palette.
TEST(PlainXterm, TitleScreenHasTheVgaColours) {
  const std::vector<std::string> command = Joined({"xterm"}, Joined(kXtermFont, {"-e"}));
  const std::string skip = SkipReason(command);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const XvfbTerminal terminal(Joined(command, {GRAPHROUTE_BINARY}), "xterm");
  ASSERT_TRUE(terminal.started()) << terminal.failure();
  ASSERT_TRUE(EventuallyShows(terminal, kToTitle));

  struct Sample {
    const char* box;
    int column, row;  // a blank cell inside it
    Rgb colour;
  };
  constexpr Sample kSamples[] = {
      {"first gate", 40, 19, {0xAA, 0x55, 0x00}},
      {"title", 30, 10, {0xAA, 0xAA, 0xAA}},
  };
  const WindowImage image = terminal.Capture();
  const CellGrid grid = GridOf(image);
  for (const Sample& s : kSamples) {
    const Rgb shown = image.At(grid.left + (s.column - 1) * grid.width + grid.width / 2,
                               grid.top + (s.row - 1) * grid.height + grid.height / 2);
    EXPECT_EQ(HexColour(shown), HexColour(s.colour)) << s.box;
  }
}

}  // namespace
