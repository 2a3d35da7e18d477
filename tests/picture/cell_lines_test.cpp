// Every line of a picture stays in sight as text cells: a 1-pixel line falls
// between the pixels a cell could be sampled at, so a reduction that took one
// pixel a cell, or the commonest, would lose whole edges (the vertical 2-3 of
// the path 1-2-3 at x = 166). Walk frames and route pictures of the example
// pass and of random graphs, at the terminal sizes text cells meet, each line
// checked along its length in the cells an emulator shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "../graph/graph_fixtures.h"
#include "dialogue/platform_wording.h"
#include "graph/route_search.h"
#include "graph/walk_steps.h"
#include "picture/graph_drawing.h"
#include "picture/vertex_layout.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/pictures/picture_output.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "support/vterm_cells.h"
#include "support/walk_frames.h"

namespace {

constexpr WindowSize kCellTerminals[] = {{80, 25, 0, 0}, {100, 30, 0, 0}, {132, 43, 0, 0}};
constexpr int kClearOfDiscs = kDiscRadius + 3;  // picture pixels from a vertex's centre

// The scaled pixel whose source block holds picture pixel `p`, as ScalePicture takes blocks.
int TargetOf(int p, int size, int source) {
  int t = static_cast<int>(int64_t{p} * size / source);
  while (t + 1 < size && int64_t{t + 1} * source / size <= p) ++t;
  while (t > 0 && int64_t{t} * source / size > p) --t;
  return t;
}

struct Walked {
  uint8_t vertexCount;
  Graph input;
  std::unique_ptr<WalkSteps> steps = std::make_unique<WalkSteps>();
};

Walked Walk(int vertexCount, const Edges& edges, int start, int end) {
  Walked walked{static_cast<uint8_t>(vertexCount), MakeGraph(edges)};
  Graph w = walked.input;
  static Route route;
  StepRecorder recorder(*walked.steps, static_cast<uint8_t>(start));
  WalkRoute(walked.vertexCount, static_cast<uint8_t>(start), static_cast<uint8_t>(end), w, route,
            recorder);
  return walked;
}

class CellLinesTest : public ::testing::Test {
 protected:
  CellLinesTest() : console_(keys_), graphics_(console_, RussianPlatformWords()) {
    graphics_.Start("");
  }

  // Checks each edge of the input graph that the frame drew: some half cell
  // along it, clear of the discs, shows the line's colour, and every one whose
  // pixels hold nothing but the line and the ground does.
  // Returns the number of lines checked.
  int CheckLines(const Walked& walked, int32_t frame) {
    DrawWalkFrame(graphics_, walked.vertexCount, walked.input, *walked.steps, frame);
    graphics_.ShownImage(*image_);
    VertexPoints points{};
    LayOutVertices(graphics_.MaxX(), graphics_.MaxY(), walked.vertexCount, points);
    int checked = 0;
    for (const WindowSize& size : kCellTerminals) {
      PictureSetup setup;
      setup.mode = PictureMode::kCells;
      setup.colours = ColourMode::kAnsi16;
      PictureOutput output(setup);
      VtermCells terminal(size.rows, size.columns);
      terminal.Feed(output.Show(graphics_, size));
      const PicturePlacement place =
          PlacePicture(PictureKind::kCells, size.columns, size.rows, 1, 2, 0, 0);
      for (int v = 1; v <= walked.vertexCount; ++v) {
        for (int u = v + 1; u <= walked.vertexCount; ++u) {
          if (!HasNeighbour(walked.input, static_cast<uint8_t>(v), static_cast<uint8_t>(u)))
            continue;
          SCOPED_TRACE("edge " + std::to_string(v) + "-" + std::to_string(u) + " of frame " +
                       std::to_string(frame) + " on " + std::to_string(size.columns) + "x" +
                       std::to_string(size.rows));
          checked += CheckLine(terminal, place, points, walked.vertexCount, v, u);
        }
      }
    }
    return checked;
  }

 private:
  // 1 when the line v-u is drawn (its commonest colour off the ground along
  // it), after checking it; 0 for an edge the frame leaves out.
  int CheckLine(const VtermCells& terminal, const PicturePlacement& place,
                const VertexPoints& points, int vertexCount, int v, int u) {
    const VertexPoint a = points.at[v], b = points.at[u];
    const int length = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y)));
    std::vector<std::pair<int, int>> along;  // picture pixels of the line, clear of the discs
    std::map<int, int> colours;
    for (int i = 0; i <= length; ++i) {
      const int x = static_cast<int>(std::lround(a.x + double(b.x - a.x) * i / length));
      const int y = static_cast<int>(std::lround(a.y + double(b.y - a.y) * i / length));
      bool clear = true;
      for (int w = 1; w <= vertexCount; ++w)
        clear = clear && std::hypot(points.at[w].x - x, points.at[w].y - y) > kClearOfDiscs;
      if (!clear) continue;
      along.emplace_back(x, y);
      // The line's own pixel may lie a step either way from the rounded point.
      uint8_t colour = image_->pixels[y][x];
      for (int dy = -1; dy <= 1 && colour == kGroundColour; ++dy)
        for (int dx = -1; dx <= 1 && colour == kGroundColour; ++dx)
          colour = image_->pixels[y + dy][x + dx];
      if (colour != kGroundColour) ++colours[colour];
    }
    int coloured = 0;
    for (const auto& [colour, count] : colours) coloured += count;
    // An edge the frame leaves out has only the lines crossing it.
    if (coloured == 0 || 5 * coloured < 4 * static_cast<int>(along.size())) return 0;
    int lineColour = 0, most = 0;
    for (const auto& [colour, count] : colours)
      if (count > most) lineColour = colour, most = count;

    std::set<std::pair<int, int>> shown;  // half cells as (column, half row)
    for (const auto& [x, y] : along) {
      const int tx = TargetOf(x, place.width, kGraphicsWidth);
      const int ty = TargetOf(y, place.height, kGraphicsHeight);
      const ColouredCell cell =
          terminal.At(place.column + tx, place.row + ty / 2, ColourMode::kAnsi16);
      int top = 0, bottom = 0;
      if (!Halves(cell, top, bottom)) continue;  // a label's character
      const bool showsLine = (ty % 2 == 0 ? top : bottom) == lineColour;
      if (showsLine) shown.insert({tx, ty});
      if (OnlyLineIn(place, tx, ty, lineColour)) {
        EXPECT_TRUE(showsLine) << "half cell " << tx << "," << ty << " shows " << top << "/"
                               << bottom << " where only the line of colour " << lineColour
                               << " crosses the ground";
      }
    }
    EXPECT_FALSE(shown.empty()) << "no cell of colour " << lineColour << " along the line";
    return 1;
  }

  // The source block of scaled pixel (tx,ty) holds the line's colour, and else only the ground.
  bool OnlyLineIn(const PicturePlacement& place, int tx, int ty, int lineColour) const {
    const auto span = [](int t, int size, int source) {
      const int begin = static_cast<int>(int64_t{t} * source / size);
      return std::pair{begin,
                       std::max(static_cast<int>(int64_t{t + 1} * source / size), begin + 1)};
    };
    const auto [x0, x1] = span(tx, place.width, kGraphicsWidth);
    const auto [y0, y1] = span(ty, place.height, kGraphicsHeight);
    bool line = false;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t colour = image_->pixels[y][x];
        if (colour != kGroundColour && colour != lineColour) return false;
        line = line || colour == lineColour;
      }
    }
    return line;
  }

  ScriptedKeyboard keys_;
  TextConsole console_;
  GraphicsScreen graphics_;
  std::unique_ptr<PixelImage> image_ = std::make_unique<PixelImage>();
};

// The path 1-2-3, whose edge 2-3 stands upright at x = 166: in every frame, both lines.
TEST_F(CellLinesTest, ExamplePassKeepsBothLinesInEveryFrame) {
  const Walked walked = Walk(3, {{1, 2}, {2, 3}}, 1, 3);
  for (int32_t frame = 0; frame < WalkFrameCount(*walked.steps); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(CheckLines(walked, frame), 2 * 3);  // two lines at each of three sizes
  }
}

// Random graphs of 4 to 40 vertices: the first frame (every edge unused), one
// halfway through the walk, and the route picture.
TEST_F(CellLinesTest, RandomGraphsKeepEveryLine) {
  std::mt19937 rng(20261225);
  for (int round = 0; round < 8; ++round) {
    const int vertexCount = 4 + static_cast<int>(rng() % 37);
    const int edgeCount = 1 + static_cast<int>(rng() % (2 * vertexCount));
    const Edges edges = RandomEdges(rng, vertexCount, edgeCount);
    const Walked walked = Walk(vertexCount, edges, 1, vertexCount);
    const int32_t frames = WalkFrameCount(*walked.steps);
    SCOPED_TRACE(std::to_string(vertexCount) + " vertices, " + std::to_string(edges.size()) +
                 " edges");
    EXPECT_EQ(CheckLines(walked, 0), 3 * static_cast<int>(edges.size()));
    CheckLines(walked, frames / 2);
    CheckLines(walked, frames - 1);
  }
}

}  // namespace
