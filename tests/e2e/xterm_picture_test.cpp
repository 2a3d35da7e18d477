// Pictures and colours in real X terminals under Xvfb (xterm, kitty, Konsole,
// mlterm, xfce4-terminal, st, zutty): the program runs in the terminal, keys
// are typed with xdotool, and the window's pixels are read back with xwd. The text
// screens are checked cell by cell against the model's colours; the picture
// against the placement and vertex layout the program computes.
//
// Where CI=true a terminal that is not installed fails its tests instead of
// skipping them, so that a missing terminal never reads as passed.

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
#include "support/command_output.h"
#include "support/program_run.h"
#include "support/scratch_files.h"
#include "support/xvfb_terminal.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 32;
constexpr Rgb kCyan = kVgaRgb[3];
constexpr Rgb kRed = kVgaRgb[4];
constexpr Rgb kWhite = kVgaRgb[15];
constexpr Rgb kBlue = kVgaRgb[1];
constexpr Rgb kYellow = kVgaRgb[14];

// The example pass, stage by stage, as the model's keys.
constexpr const char* kToTitle = "";
constexpr const char* kToCount = "<Enter>";
constexpr const char* kToInstructions = "<Enter>3<Enter>";
constexpr const char* kToGraphPrompt = "<Enter>3<Enter>x2 0<Enter>3 0<Enter>";
constexpr const char* kToStartPrompt = "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Enter>x";

Screen ModelScreen(const char* script) {
  return RunScript(RunProgram, script).screen;
}

// Where the text cells lie in the window.
struct CellGrid {
  int width, height;  // pixels of one cell
  int left, top;      // pixel of cell (1,1)'s top-left corner
};

constexpr Rgb kBrown = {0xAA, 0x55, 0x00};
constexpr int kBrownBackground = 6;

// The grid found from the brown box of the title screen: the model says which
// cells it covers, the window where its exact brown lies. Menus, tool bars and
// borders of any size around the text area do not matter. A window without
// that brown, or one where the cells found do not fit kColumns x kRows, gives
// a failure.
::testing::AssertionResult FindGrid(const WindowImage& image, const Screen& title, CellGrid& grid) {
  int firstColumn = kScreenColumns + 1, lastColumn = 0, firstRow = kScreenRows + 1, lastRow = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (Background(title.At(column, row).attr) != kBrownBackground) continue;
      firstColumn = std::min(firstColumn, column), lastColumn = std::max(lastColumn, column);
      firstRow = std::min(firstRow, row), lastRow = std::max(lastRow, row);
    }
  }
  int x1 = image.width, y1 = image.height, x2 = -1, y2 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != kBrown) continue;
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  }
  if (x2 < 0)
    return ::testing::AssertionFailure() << "no " << HexColour(kBrown) << " in the window";
  const int columns = lastColumn - firstColumn + 1;
  const int rows = lastRow - firstRow + 1;
  grid.width = (x2 - x1 + 1 + columns / 2) / columns;
  grid.height = (y2 - y1 + 1 + rows / 2) / rows;
  grid.left = x1 - (firstColumn - 1) * grid.width;
  grid.top = y1 - (firstRow - 1) * grid.height;
  if (grid.width < 4 || grid.height < 8 || grid.left < 0 || grid.top < 0 ||
      grid.left + kColumns * grid.width > image.width ||
      grid.top + kRows * grid.height > image.height) {
    return ::testing::AssertionFailure()
           << "the brown box gives cells of " << grid.width << "x" << grid.height << " from "
           << grid.left << "," << grid.top << ", which do not fit " << kColumns << "x" << kRows
           << " in the window of " << image.width << "x" << image.height;
  }
  return ::testing::AssertionSuccess();
}

// Some terminals show a colour a little off (sixel sets colours in whole
// percent, so #AA comes back as #AB): `slack` in each channel is allowed.
bool Like(Rgb shown, Rgb colour, int slack) {
  return std::abs(shown.red - colour.red) <= slack &&
         std::abs(shown.green - colour.green) <= slack &&
         std::abs(shown.blue - colour.blue) <= slack;
}

// Every blank cell of `model` shows its background at its centre, and every
// cell with a glyph shows some ink. The cursor's cell is left out.
::testing::AssertionResult ShowsScreen(const WindowImage& image, const CellGrid& grid,
                                       const Screen& model, int slack) {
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
      if (cell.glyph == U' ' || cell.glyph == U'\u00A0') {
        const Rgb shown = image.At(left + grid.width / 2, top + grid.height / 2);
        if (!Like(shown, ground, slack)) fault = HexColour(shown) + " for " + HexColour(ground);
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

bool HasColour(const WindowImage& image, Rgb colour, int slack) {
  return std::any_of(image.pixels.begin(), image.pixels.end(),
                     [&](Rgb shown) { return Like(shown, colour, slack); });
}

// `colour` at (x,y) or within `nearX` and `nearY` pixels of it.
bool ColourNear(const WindowImage& image, int x, int y, int nearX, int nearY, Rgb colour,
                int slack) {
  for (int dy = -nearY; dy <= nearY; ++dy) {
    for (int dx = -nearX; dx <= nearX; ++dx) {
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
// line 1-2, and none 1-3. A pixel picture is checked to the pixel; a text-cell
// picture, two pixels a cell, to the cell (a half cell up and down), with its
// numbers as red characters on the discs.
::testing::AssertionResult ShowsPathPicture(const WindowImage& image, const CellGrid& grid,
                                            PictureKind kind, int slack) {
  const PicturePlacement place = PlacePicture(kind, kColumns, kRows, grid.width, grid.height, 0, 0);
  const bool cells = kind == PictureKind::kCells;
  const int wantWidth = cells ? place.columns * grid.width : place.width;
  const int wantHeight = cells ? place.rows * grid.height : place.height;
  const Box ground = BoundsOf(image, kCyan, slack);
  const int wantLeft = grid.left + (place.column - 1) * grid.width;
  const int wantTop = grid.top + (place.row - 1) * grid.height;
  if (ground.width != wantWidth || ground.height != wantHeight ||
      std::abs(ground.left - wantLeft) > 1 || std::abs(ground.top - wantTop) > 1) {
    return ::testing::AssertionFailure()
           << "cyan " << ground.width << "x" << ground.height << " at " << ground.left << ","
           << ground.top << ", placed " << wantWidth << "x" << wantHeight << " at " << wantLeft
           << "," << wantTop << " (cells " << grid.width << "x" << grid.height << ")";
  }
  // Window pixels per picture pixel, and how near a colour must be found.
  const double scaleX = static_cast<double>(wantWidth) / 640;
  const double scaleY = static_cast<double>(wantHeight) / 480;
  const int nearX = cells ? grid.width : 1;
  const int nearY = cells ? grid.height / 2 : 1;
  // Beyond the disc (radius 10): 12 pixels, or where no cell holds any of it.
  const int groundOffset = cells ? 24 : 12;
  VertexPoints points{};
  LayOutVertices(639, 479, 3, points);
  const auto at = [&](int v) {
    return std::pair{ground.left + static_cast<int>(points.at[v].x * scaleX + scaleX / 2),
                     ground.top + static_cast<int>(points.at[v].y * scaleY + scaleY / 2)};
  };
  for (int v = 1; v <= 3; ++v) {
    const auto [x, y] = at(v);
    const std::string where =
        "vertex " + std::to_string(v) + " at " + std::to_string(x) + "," + std::to_string(y) + ": ";
    if (!ColourNear(image, x - static_cast<int>(8 * scaleX), y, nearX, nearY, kWhite, slack))
      return ::testing::AssertionFailure() << where << "no white disc 8 px left";
    if (!ColourNear(image, x - static_cast<int>(groundOffset * scaleX), y, nearX, nearY, kCyan,
                    slack))
      return ::testing::AssertionFailure() << where << "no ground " << groundOffset << " px left";
    const int labelX = std::max(static_cast<int>(5 * scaleX), nearX);
    const int labelY = std::max(static_cast<int>(5 * scaleY), nearY);
    if (!ColourNear(image, x, y, labelX, labelY, kRed, slack))
      return ::testing::AssertionFailure() << where << "no red number";
  }
  const auto [x1, y1] = at(1);
  const auto [x2, y2] = at(2);
  const auto [x3, y3] = at(3);
  if (!ColourNear(image, (x1 + x2) / 2, (y1 + y2) / 2, nearX, nearY, kRed, slack))
    return ::testing::AssertionFailure() << "no red line 1-2 at its midpoint";
  if (!Like(image.At((x1 + x3) / 2, (y1 + y3) / 2), kCyan, slack))
    return ::testing::AssertionFailure() << "something between 1 and 3, which share no edge";
  return ::testing::AssertionSuccess();
}

// Black in the strips around the picture, up to the edges of the text area:
// the letterbox a monitor's border would show.
::testing::AssertionResult BlackAround(const WindowImage& image, const CellGrid& grid,
                                       PictureKind kind) {
  const PicturePlacement place = PlacePicture(kind, kColumns, kRows, grid.width, grid.height, 0, 0);
  const bool cells = kind == PictureKind::kCells;
  const int left = grid.left + (place.column - 1) * grid.width;
  const int top = grid.top + (place.row - 1) * grid.height;
  const int right = left + (cells ? place.columns * grid.width : place.width);
  const int bottom = top + (cells ? place.rows * grid.height : place.height);
  const int middleX = (left + right) / 2;
  const int middleY = (top + bottom) / 2;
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
      // The rest of the last cell row the picture reaches into, right under it.
      {"just below the picture", middleX, bottom + 1},
      {"under the picture in its last cell row", middleX, top + place.rows * grid.height - 2},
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

// The failing capture goes to a folder of its own under the test's temporary
// folder (kept, to be looked at), named after the test.
::testing::AssertionResult KeptCapture(const WindowImage& image,
                                       ::testing::AssertionResult verdict) {
  if (image.empty()) return verdict;
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  const std::string path = MakeScratchFolder("graphroute-capture") + "/" + name + ".ppm";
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

// Waits for the title screen, finds the cells from it, and checks it whole.
::testing::AssertionResult EventuallyShowsTitle(const XvfbTerminal& terminal, int slack,
                                                CellGrid& grid) {
  const Screen title = ModelScreen(kToTitle);
  return Eventually(terminal, [&](const WindowImage& image) {
    ::testing::AssertionResult found = FindGrid(image, title, grid);
    return found ? ShowsScreen(image, grid, title, slack) : found;
  });
}

::testing::AssertionResult EventuallyShows(const XvfbTerminal& terminal, const CellGrid& grid,
                                           int slack, const char* script) {
  const Screen model = ModelScreen(script);
  return Eventually(
      terminal, [&](const WindowImage& image) { return ShowsScreen(image, grid, model, slack); });
}

// From the title to the graph picture's prompt, typing the path 1-2-3 and
// checking each screen on the way.
::testing::AssertionResult TypeExampleGraph(const XvfbTerminal& terminal, const CellGrid& grid,
                                            int slack) {
  terminal.Press("Return");
  if (::testing::AssertionResult shown = EventuallyShows(terminal, grid, slack, kToCount); !shown)
    return shown;
  terminal.Type("3");
  terminal.Press("Return");
  if (::testing::AssertionResult shown = EventuallyShows(terminal, grid, slack, kToInstructions);
      !shown)
    return shown;
  terminal.Type("x");
  terminal.Type("2 0");
  terminal.Press("Return");
  terminal.Type("3 0");
  terminal.Press("Return");
  return EventuallyShows(terminal, grid, slack, kToGraphPrompt);
}

struct TerminalCase {
  const char* name;
  std::vector<std::string> command;  // the program's path follows
  const char* windowClass;
  PictureKind picture;
  int slack;      // in each colour channel of the picture
  int textSlack;  // likewise of the text screens
  std::vector<HomeFile> homeFiles;
  friend void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<std::string> kXtermFont = {"-fa", "DejaVu Sans Mono", "-fs",
                                             "11",  "-geometry",        "100x32+0+0"};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "" when the terminal and the tools are there, else what is missing.
std::string Missing(const std::vector<std::string>& command) {
  const std::string missing = MissingPrograms(Joined(kXvfbTools, {command[0]}));
  return missing.empty() ? "" : "not installed: " + missing;
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// Every terminal, each with the font it is given (DejaVu Sans Mono: the
// Cyrillic letters, the box lines and the half blocks), 100 x 32 cells, and
// settings that keep its menus and scroll bars out of the way.
const TerminalCase kXtermVt340 = {
    "XtermVt340",
    Joined({"xterm", "-ti", "vt340"}, Joined(kXtermFont, {"-e"})),
    "xterm",
    PictureKind::kSixel,
    2,  // sixel sets colours in whole percent, so #AA comes back as #AB
    0,
    {}};
const TerminalCase kPlainXterm = {"PlainXterm",
                                  Joined({"xterm"}, Joined(kXtermFont, {"-e"})),
                                  "xterm",
                                  PictureKind::kCells,
                                  0,
                                  0,
                                  {}};
// Kitty shows the image at its own pixel size: no cells to cover are named,
// since kitty would stretch 640 x 480 to fill whole 9 x 18 cells (648 x 486).
const TerminalCase kKitty = {"Kitty",
                             {"kitty", "--config", "NONE", "-o", "font_family=DejaVu Sans Mono",
                              "-o", "font_size=11", "-o", "initial_window_width=100c", "-o",
                              "initial_window_height=32c", "-o", "remember_window_size=no"},
                             "kitty",
                             PictureKind::kKitty,
                             0,
                             0,
                             {}};
// Konsole answers the kitty query and sixel both; kitty comes first, and the
// exact colours (no slack) tell it from a sixel's whole percents. It sizes
// its window from the profile's columns and rows only when it does not
// remember a size; its tool bar stays, and the grid is found past it.
const TerminalCase kKonsole = {
    "Konsole",
    {"konsole", "--separate", "--hide-menubar", "--hide-tabbar", "--notransparency", "-p",
     "ScrollBarPosition=2", "-p", "TerminalColumns=100", "-p", "TerminalRows=32", "-p",
     "Font=DejaVu Sans Mono,11", "-p", "TerminalMargin=0", "-p", "ShowTerminalSizeHint=false",
     "-e"},
    "konsole",
    PictureKind::kKitty,
    0,
    0,
    {{".config/konsolerc", "[KonsoleWindow]\nRememberWindowSize=false\n"}}};
// mlterm shows sixel, and 24-bit colour though it reads it back as an index:
// exactly, but for a colour within a step or two of one of its 256, which it
// shows as that one (the grey #AAAAAA as #A8A8A8; the brown stays #AA5500).
const TerminalCase kMlterm = {"Mlterm",
                              {"mlterm", "-g", "100x32+0+0", "--sb=false", "-A",
                               "--deffont=DejaVu Sans Mono", "-w", "15", "-e"},
                              "mlterm",
                              PictureKind::kSixel,
                              2,
                              2,
                              {}};
// xfce4-terminal is VTE, the engine of GNOME Terminal: no pixels, true colour.
const TerminalCase kXfce4Terminal = {
    "Xfce4Terminal",
    {"xfce4-terminal", "--disable-server", "--hide-menubar", "--hide-toolbar", "--hide-scrollbar",
     "--hide-borders", "--geometry", "100x32+0+0", "--font", "DejaVu Sans Mono 11", "-x"},
    "xfce4-terminal",
    PictureKind::kCells,
    0,
    0,
    {}};
// st (Debian's stterm) shows 24-bit colour but reads none back and sets no
// COLORTERM; it has no pixels, so its pictures are cells.
const TerminalCase kSt = {"St", {"st", "-g", "100x32+0+0", "-f", "DejaVu Sans Mono:size=11", "-e"},
                          "st", PictureKind::kCells,
                          0,    0,
                          {}};
// zutty, likewise: 24-bit colour shown, none read back, no pixels. It sets
// TERM=xterm-256color itself, so it is known only by a TERM set to its name.
const TerminalCase kZutty = {"Zutty",
                             {"zutty", "-geometry", "100x32", "-font", "DejaVuSansMono",
                              "-fontsize", "15", "-e", "env", "TERM=zutty"},
                             "zutty",
                             PictureKind::kCells,
                             0,
                             0,
                             {}};

// Whether this system's apt has no package of the terminal at all, as Debian
// 13 has no mlterm: then no install can bring it, and even CI only skips.
bool ReleaseLacks(const std::string& program) {
  const std::string package = program == "st" ? "stterm" : program;
  return OnPath("apt-cache") &&
         RunCaptured({"apt-cache", "show", "--no-all-versions", package}).empty();
}

// A terminal that is not installed skips the test; where CI=true it fails it
// instead, so that a missing terminal never reads as passed, unless the
// release has no package of it.
#define SKIP_OR_FAIL_WITHOUT(command)                                        \
  if (const std::string missing = Missing(command); !missing.empty()) {      \
    if (ReleaseLacks(command[0]))                                            \
      GTEST_SKIP() << missing << ": this release has no package of it";      \
    if (InCi()) FAIL() << missing << " (CI=true: a missing terminal fails)"; \
    GTEST_SKIP() << missing;                                                 \
  }

const auto kCaseName = [](const ::testing::TestParamInfo<TerminalCase>& info) {
  return std::string(info.param.name);
};

class XTerminalPicture : public ::testing::TestWithParam<TerminalCase> {};

// The graph picture at its place and size, then a key: the picture is gone and
// the start prompt is back.
TEST_P(XTerminalPicture, ShowsTheGraphPictureAndAKeyClosesIt) {
  const TerminalCase& c = GetParam();
  SKIP_OR_FAIL_WITHOUT(c.command);
  const XvfbTerminal terminal(Joined(c.command, {GRAPHROUTE_BINARY}), c.windowClass, c.homeFiles);
  ASSERT_TRUE(terminal.started()) << terminal.failure();

  CellGrid grid{};
  ASSERT_TRUE(EventuallyShowsTitle(terminal, c.textSlack, grid));
  // The terminal's own ground, outside the program's 80 x 25, before any picture.
  const WindowImage title = terminal.Capture();
  ASSERT_FALSE(title.empty());
  const Rgb ownGround = title.At(grid.left + kColumns * grid.width - grid.width / 2,
                                 grid.top + kRows * grid.height - grid.height / 2);
  ASSERT_TRUE(TypeExampleGraph(terminal, grid, c.textSlack));
  terminal.Press("Return");
  EXPECT_TRUE(Eventually(terminal, [&](const WindowImage& image) {
    const ::testing::AssertionResult picture = ShowsPathPicture(image, grid, c.picture, c.slack);
    if (!picture) return picture;
    KeepForLooking(image, "picture");
    return BlackAround(image, grid, c.picture);
  }));

  // The black goes with the picture: outside the 80 x 25 screen, the terminal's own ground.
  terminal.Type("x");
  const Screen startPrompt = ModelScreen(kToStartPrompt);
  EXPECT_TRUE(Eventually(terminal, [&](const WindowImage& image) {
    if (HasColour(image, kCyan, c.slack)) return ::testing::AssertionFailure() << "cyan left";
    const Rgb outside = image.At(grid.left + kColumns * grid.width - grid.width / 2,
                                 grid.top + kRows * grid.height - grid.height / 2);
    if (outside != ownGround)
      return ::testing::AssertionFailure() << "outside the screen " << HexColour(outside)
                                           << ", before the picture " << HexColour(ownGround);
    KeepForLooking(image, "after");
    return ShowsScreen(image, grid, startPrompt, c.textSlack);
  }));
}

INSTANTIATE_TEST_SUITE_P(Sixel, XTerminalPicture, ::testing::Values(kXtermVt340, kMlterm),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(Kitty, XTerminalPicture, ::testing::Values(kKitty, kKonsole), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cells, XTerminalPicture, ::testing::Values(kXfce4Terminal, kSt),
                         kCaseName);

class XTerminalColours : public ::testing::TestWithParam<TerminalCase> {};

// Exact colours on every terminal: the boxes' brown stays #AA5500, not the
// dark yellow of a terminal's own palette nor the #AF5F00 of the 256-colour one.
TEST_P(XTerminalColours, TitleScreenHasTheVgaColours) {
  const TerminalCase& c = GetParam();
  SKIP_OR_FAIL_WITHOUT(c.command);
  const XvfbTerminal terminal(Joined(c.command, {GRAPHROUTE_BINARY}), c.windowClass, c.homeFiles);
  ASSERT_TRUE(terminal.started()) << terminal.failure();
  CellGrid grid{};
  // Finding the grid needs the exact brown; the title's grey is checked here.
  ASSERT_TRUE(EventuallyShowsTitle(terminal, c.textSlack, grid));

  struct Sample {
    const char* box;
    int column, row;  // a blank cell inside it
    Rgb colour;
  };
  constexpr Sample kSamples[] = {
      {"first gate", 40, 19, kBrown},
      {"title", 30, 10, {0xAA, 0xAA, 0xAA}},
  };
  const WindowImage image = terminal.Capture();
  for (const Sample& s : kSamples) {
    const Rgb shown = image.At(grid.left + (s.column - 1) * grid.width + grid.width / 2,
                               grid.top + (s.row - 1) * grid.height + grid.height / 2);
    EXPECT_EQ(HexColour(shown), HexColour(s.colour)) << s.box;
  }
}

// The picture tests check the same on their terminals: their cells are found
// from the title's exact brown, and every blank cell of it is compared.
INSTANTIATE_TEST_SUITE_P(Text, XTerminalColours, ::testing::Values(kPlainXterm, kSt, kZutty),
                         kCaseName);

// A terminal window too small for 80 x 25 gets the size notice, and the keys
// typed at it never reach the program. Konsole would answer a resize request
// by reporting 80 x 25 while its window stays as it is, clipping the screen
// and taking the keys, so it is not asked: made bigger by hand, it shows the
// title and first gate, untouched by the Enter typed at the notice.
TEST(XTerminalSize, KonsoleTooSmallShowsTheNoticeAndKeysWait) {
  std::vector<std::string> command = kKonsole.command;
  std::replace(command.begin(), command.end(), std::string("TerminalColumns=100"),
               std::string("TerminalColumns=60"));
  std::replace(command.begin(), command.end(), std::string("TerminalRows=32"),
               std::string("TerminalRows=20"));
  SKIP_OR_FAIL_WITHOUT(command);
  const XvfbTerminal terminal(Joined(command, {GRAPHROUTE_BINARY}), kKonsole.windowClass,
                              kKonsole.homeFiles);
  ASSERT_TRUE(terminal.started()) << terminal.failure();
  // The notice is the terminal's own colours and the program's words alone: the
  // title's brown box, which 60 x 20 cells would show in part, never comes.
  const auto noBrownFor = [&terminal](std::chrono::seconds time) {
    return !Eventually(
        terminal,
        [](const WindowImage& image) {
          return HasColour(image, kBrown, 0) ? ::testing::AssertionSuccess()
                                             : ::testing::AssertionFailure() << "no brown";
        },
        time);
  };
  EXPECT_TRUE(noBrownFor(std::chrono::seconds(3))) << "the screen was drawn into 60 x 20";
  terminal.Press("Return");  // typed at the notice: never meant for the program
  EXPECT_TRUE(noBrownFor(std::chrono::seconds(1)));
  terminal.ResizeWindow(1100, 800);  // 100 x 32 cells of 9 x 18 pixels need 900 x 576
  CellGrid grid{};
  EXPECT_TRUE(EventuallyShowsTitle(terminal, kKonsole.textSlack, grid))
      << "the title and first gate, the Enter at the notice not taken";
}

// GNU screen over a 256-colour terminal, TERM only "screen" (8 colours; screen
// itself names it screen.xterm-256color where that entry is installed): the
// palette all the same, so the boxes' brown is 130 (#AF5F00),
// never the terminal's dark yellow (xterm's #CDCD00).
TEST(XTerminalColoursInScreen, GnuScreenShowsTheBrownFromThePalette) {
  const std::vector<std::string> command =
      Joined({"xterm", "-tn", "xterm-256color"},
             Joined(kXtermFont, {"-e", "screen", "-q", "env", "TERM=screen"}));
  SKIP_OR_FAIL_WITHOUT(command);
  if (const std::string missing = Missing({"screen"}); !missing.empty()) {
    if (InCi()) FAIL() << missing << " (CI=true: a missing program fails)";
    GTEST_SKIP() << missing;
  }
  const XvfbTerminal terminal(Joined(command, {GRAPHROUTE_BINARY}), "xterm");
  ASSERT_TRUE(terminal.started()) << terminal.failure();
  constexpr Rgb kPaletteBrown = {0xAF, 0x5F, 0x00};
  constexpr Rgb kDarkYellow = {0xCD, 0xCD, 0x00};
  EXPECT_TRUE(Eventually(terminal, [&](const WindowImage& image) {
    if (!HasColour(image, kPaletteBrown, 0))
      return ::testing::AssertionFailure() << "no " << HexColour(kPaletteBrown);
    if (HasColour(image, kDarkYellow, 0))
      return ::testing::AssertionFailure() << HexColour(kDarkYellow) << " shown";
    return ::testing::AssertionSuccess();
  }));
}

// --trace in sixel: Space right after the route picture's key holds the first
// frame (the path's edges blue, vertex 1 yellow); "n" takes the step to 2 (its
// edge red, vertex 2 yellow); any other key ends the walk on the route picture
// exactly as without --trace; a key closes it. Every frame stands on black, as
// the picture does: mlterm once showed the part of the last cell row the
// picture leaves white from the second frame on.
class XTerminalTrace : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(XTerminalTrace, TheWalkPlaysInSixelFrames) {
  const TerminalCase& c = GetParam();
  SKIP_OR_FAIL_WITHOUT(c.command);
  // Frames of 5 s, so the Space lands on the first one however loaded the machine.
  const XvfbTerminal terminal(
      Joined(c.command, {"env", "GRAPHROUTE_TRACE_MS=5000", GRAPHROUTE_BINARY, "--trace"}),
      c.windowClass, c.homeFiles);
  ASSERT_TRUE(terminal.started()) << terminal.failure();
  const int kSlack = c.slack;

  CellGrid grid{};
  ASSERT_TRUE(EventuallyShowsTitle(terminal, c.textSlack, grid));
  ASSERT_TRUE(TypeExampleGraph(terminal, grid, c.textSlack));
  terminal.Press("Escape");  // a lone Esc: the next key waits for the next screen
  ASSERT_TRUE(
      EventuallyShows(terminal, grid, c.textSlack, "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Esc>"));
  terminal.Type("1");
  terminal.Press("Return");
  terminal.Type("3");
  terminal.Press("Return");
  ASSERT_TRUE(EventuallyShows(terminal, grid, c.textSlack,
                              "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Esc>1<Enter>3<Enter>"));
  terminal.Press("Return");
  terminal.Press("space");

  const auto frame = [&](Rgb routeFirstEdge, Rgb firstDisc, Rgb secondDisc) {
    return [=](const WindowImage& image) -> ::testing::AssertionResult {
      const PicturePlacement place =
          PlacePicture(PictureKind::kSixel, kColumns, kRows, grid.width, grid.height, 0, 0);
      const Box ground = BoundsOf(image, kCyan, kSlack);
      if (ground.width != place.width) return ::testing::AssertionFailure() << "no picture";
      const int factor = place.width / 640;
      VertexPoints points{};
      LayOutVertices(639, 479, 3, points);
      const auto x = [&](int v) { return ground.left + points.at[v].x * factor; };
      const auto y = [&](int v) { return ground.top + points.at[v].y * factor; };
      if (!ColourNear(image, (x(1) + x(2)) / 2, (y(1) + y(2)) / 2, 1, 1, routeFirstEdge, kSlack))
        return ::testing::AssertionFailure() << "edge 1-2 not " << HexColour(routeFirstEdge);
      if (!ColourNear(image, (x(2) + x(3)) / 2, (y(2) + y(3)) / 2, 1, 1, kBlue, kSlack))
        return ::testing::AssertionFailure() << "edge 2-3 not blue";
      if (!ColourNear(image, x(1) - 8 * factor, y(1), 1, 1, firstDisc, kSlack))
        return ::testing::AssertionFailure() << "disc 1 not " << HexColour(firstDisc);
      if (!ColourNear(image, x(2) - 8 * factor, y(2), 1, 1, secondDisc, kSlack))
        return ::testing::AssertionFailure() << "disc 2 not " << HexColour(secondDisc);
      return BlackAround(image, grid, PictureKind::kSixel);
    };
  };
  EXPECT_TRUE(Eventually(terminal, frame(kBlue, kYellow, kWhite))) << "the first frame, held";
  terminal.Type("n");
  EXPECT_TRUE(Eventually(terminal, frame(kRed, kWhite, kYellow))) << "one step on";
  terminal.Type("q");
  EXPECT_TRUE(Eventually(terminal, [&](const WindowImage& image) {
    if (HasColour(image, kYellow, kSlack) || HasColour(image, kBlue, kSlack))
      return ::testing::AssertionFailure() << "a frame of the walk is still up";
    return ShowsPathPicture(image, grid, PictureKind::kSixel, kSlack);
  }));
  terminal.Type("x");
  EXPECT_TRUE(EventuallyShows(terminal, grid, c.textSlack,
                              "<Enter>3<Enter>x2 0<Enter>3 0<Enter><Esc>1<Enter>3<Enter><Enter>x"));
}

INSTANTIATE_TEST_SUITE_P(Sixel, XTerminalTrace, ::testing::Values(kXtermVt340, kMlterm), kCaseName);

}  // namespace
