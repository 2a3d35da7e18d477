// The three picture encoders on the complete graph's picture as the program
// draws it (255 vertices, every pair joined): sixel and kitty at 640 x 480,
// text cells on 80 x 25.
// Counters give the output's size in bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "drawn_picture.h"
#include "platform/terminal/pictures/cell_picture.h"
#include "platform/terminal/pictures/kitty_encoder.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "platform/terminal/pictures/sixel_encoder.h"

namespace {

const DrawnPicture& CompletePicture() {
  static const DrawnPicture picture = DrawPicture(255, CompleteGraph(255));
  return picture;
}

const ScaledImage& FullSize() {
  static const ScaledImage scaled = [] {
    ScaledImage image;
    ScalePicture(*CompletePicture().image, 640, 480, ScalePriority::kLinesFirst, image);
    return image;
  }();
  return scaled;
}

template <class Encode>
void TimeEncoding(benchmark::State& state, Encode encode) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    encode(out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

void BM_EncodeSixel(benchmark::State& state) {
  const ScaledImage& image = FullSize();
  TimeEncoding(state, [&](std::string& out) { EncodeSixel(image, out); });
}

void BM_EncodeKitty(benchmark::State& state) {
  const ScaledImage& image = FullSize();
  TimeEncoding(state, [&](std::string& out) { EncodeKitty(image, 1, 64, 24, out); });
}

// Reduction included: the cell picture scales the whole picture each time.
void BM_RenderCellPicture(benchmark::State& state, ColourMode mode) {
  const DrawnPicture& picture = CompletePicture();
  const PicturePlacement place = PlacePicture(PictureKind::kCells, 80, 25, 10, 20, 0, 0);
  TimeEncoding(state, [&](std::string& out) {
    RenderCellPicture(*picture.image, picture.texts.data(), static_cast<int>(picture.texts.size()),
                      place, mode, out);
  });
}

// A reduction for 8 x 16 cells (533 x 400), the one the pixel pictures pay for small fonts.
void BM_ScalePictureDown(benchmark::State& state) {
  ScaledImage scaled;
  for (auto _ : state) {
    ScalePicture(*CompletePicture().image, 533, 400, ScalePriority::kLinesFirst, scaled);
    benchmark::DoNotOptimize(scaled.pixels.data());
  }
}

const bool registered = [] {
  auto configure = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
  };
  configure(benchmark::RegisterBenchmark("EncodeSixel/complete_255_640x480", BM_EncodeSixel));
  configure(benchmark::RegisterBenchmark("EncodeKitty/complete_255_640x480", BM_EncodeKitty));
  configure(benchmark::RegisterBenchmark("RenderCellPicture/complete_255_80x25_ansi16",
                                         BM_RenderCellPicture, ColourMode::kAnsi16));
  configure(benchmark::RegisterBenchmark("RenderCellPicture/complete_255_80x25_truecolour",
                                         BM_RenderCellPicture, ColourMode::kTrueColour));
  configure(
      benchmark::RegisterBenchmark("ScalePicture/complete_255_to_533x400", BM_ScalePictureDown));
  return true;
}();

}  // namespace
