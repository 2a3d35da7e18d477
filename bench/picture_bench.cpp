// The biggest picture the program draws, the complete graph on 255 vertices
// (64,770 lines, every edge from both ends, then 255 discs and labels): its
// drawing, and the whole way from the key at the prompt to the last picture
// byte written, through each of the three ways a terminal is shown it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/platform_wording.h"
#include "drawn_picture.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/pictures/picture_output.h"

namespace {

const Graph& Complete255() {
  static const Graph graph = CompleteGraph(255);
  return graph;
}

// The key at the prompt is the first key; the picture's own key wait is where
// the terminal shows it. This keyboard ends the call there, once the view has
// written the picture's last byte.
struct PictureShown {};

class PromptKeyboard : public Keyboard {
 public:
  KeyEvent NextEvent() override {
    if (keysTaken_++ == 0) return KeyEvent::Character(13);
    throw PictureShown{};
  }
  bool BreakPending() override { return false; }
  void DiscardPending() override {}
  void Rewind() { keysTaken_ = 0; }

 private:
  int keysTaken_ = 0;
};

// What the terminal console does at a key wait while the graphics screen is open.
class PictureWriter : public ConsoleView {
 public:
  PictureWriter(PictureMode mode, int fd) : output_(Setup(mode)), fd_(fd) {}
  void Watch(const GraphicsScreen& graphics) { graphics_ = &graphics; }
  void Present(const Screen&) override {
    if (graphics_ == nullptr || !graphics_->IsOpen()) return;
    const std::string bytes = output_.Show(*graphics_, {100, 37});
    WriteAll(fd_, bytes.data(), bytes.size());
    written_ = bytes.size();
  }
  std::size_t written() const { return written_; }

 private:
  static PictureSetup Setup(PictureMode mode) {
    PictureSetup setup;
    setup.mode = mode;
    setup.colours = ColourMode::kTrueColour;
    return setup;  // 10 x 20 cells: a 100 x 37 terminal shows the picture at 640 x 480
  }
  PictureOutput output_;
  const GraphicsScreen* graphics_ = nullptr;
  int fd_;
  std::size_t written_ = 0;
};

void BM_DrawGraphComplete255(benchmark::State& state) {
  for (auto _ : state) {
    DrawnPicture picture = DrawPicture(255, Complete255());
    benchmark::DoNotOptimize(picture.image->pixels);
  }
}

void BM_KeyToLastPictureByte(benchmark::State& state, PictureMode mode) {
  const int nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  PromptKeyboard keyboard;
  PictureWriter writer(mode, nullFd);
  TextConsole console(keyboard, &writer);
  const auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  writer.Watch(*graphics);
  for (auto _ : state) {
    keyboard.Rewind();
    try {
      DrawGraph(console, *graphics, DrawPromptBox(RussianTexts()), 255, Complete255(), nullptr);
    } catch (const PictureShown&) {
    }
    state.PauseTiming();
    graphics->Close();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(writer.written());
  close(nullFd);
}

const bool registered = [] {
  auto configure = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
  };
  configure(benchmark::RegisterBenchmark("DrawGraph/complete_255", BM_DrawGraphComplete255));
  configure(benchmark::RegisterBenchmark("KeyToLastPictureByte/complete_255_sixel",
                                         BM_KeyToLastPictureByte, PictureMode::kSixel));
  configure(benchmark::RegisterBenchmark("KeyToLastPictureByte/complete_255_kitty",
                                         BM_KeyToLastPictureByte, PictureMode::kKitty));
  configure(benchmark::RegisterBenchmark("KeyToLastPictureByte/complete_255_cells",
                                         BM_KeyToLastPictureByte, PictureMode::kCells));
  return true;
}();

}  // namespace
