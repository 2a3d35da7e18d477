// The biggest graph picture: the complete graph on 255 vertices placed on an
// ellipse, every edge drawn once from each end, then a numbered white disc on
// every vertex. The lines alone are timed too, and the drawing of each edge once
// without the screen's memory of repeats, to show what that memory saves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "dialogue/platform_wording.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/line_drawing.h"

namespace {

constexpr int kVertices = 255;

struct Point {
  int x, y;
};

struct Layout {
  Point at[kVertices + 1];  // 1-based
  std::string label[kVertices + 1];
};

Layout PictureLayout() {
  Layout layout;
  double phi = 0;
  for (int v = 1; v <= kVertices; ++v) {
    layout.at[v] = {319 + static_cast<int>(std::lround(std::cos(phi) * 219 * 1.4)),
                    239 + static_cast<int>(std::lround(std::sin(phi) * 219))};
    layout.label[v] = std::to_string(v);
    phi += 2 * std::numbers::pi / kVertices;
  }
  return layout;
}

void DrawEdges(GraphicsScreen& graphics, const Layout& layout) {
  graphics.SetBackgroundColour(3);
  graphics.SetColour(4);
  for (int v = 1; v <= kVertices; ++v)
    for (int w = 1; w <= kVertices; ++w)
      if (w != v) graphics.Line(layout.at[v].x, layout.at[v].y, layout.at[w].x, layout.at[w].y);
}

void DrawVertices(GraphicsScreen& graphics, const Layout& layout) {
  graphics.SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
  for (int v = 1; v <= kVertices; ++v) {
    graphics.SetColour(15);
    graphics.SetFillSolid(15);
    graphics.PieSlice(layout.at[v].x, layout.at[v].y, 0, 360, 10);
    graphics.SetColour(4);
    graphics.WriteText(layout.at[v].x, layout.at[v].y, layout.label[v]);
  }
}

struct Bench {
  ScriptedKeyboard keyboard;
  TextConsole console{keyboard};
  GraphicsScreen graphics{console, RussianPlatformWords()};
  Layout layout = PictureLayout();
};

void BM_CompleteGraphPicture(benchmark::State& state) {
  auto bench = std::make_unique<Bench>();
  for (auto _ : state) {
    bench->graphics.Start("");
    DrawEdges(bench->graphics, bench->layout);
    DrawVertices(bench->graphics, bench->layout);
    benchmark::DoNotOptimize(bench->graphics.Pixels().pixels[239][319]);
  }
}
BENCHMARK(BM_CompleteGraphPicture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_CompleteGraphLinesOnly(benchmark::State& state) {
  auto bench = std::make_unique<Bench>();
  for (auto _ : state) {
    bench->graphics.Start("");
    DrawEdges(bench->graphics, bench->layout);
    benchmark::DoNotOptimize(bench->graphics.Pixels().pixels[239][319]);
  }
}
BENCHMARK(BM_CompleteGraphLinesOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The rasteriser alone, each of the 32,385 edges once.
void BM_CompleteGraphEachEdgeOnce(benchmark::State& state) {
  auto image = std::make_unique<PixelImage>();
  const Layout layout = PictureLayout();
  for (auto _ : state) {
    for (int v = 1; v <= kVertices; ++v)
      for (int w = v + 1; w <= kVertices; ++w)
        DrawLine(*image, layout.at[v].x, layout.at[v].y, layout.at[w].x, layout.at[w].y, 4);
    benchmark::DoNotOptimize(image->pixels[239][319]);
  }
}
BENCHMARK(BM_CompleteGraphEachEdgeOnce)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
