// A frame of the walk on the biggest picture there is, the complete graph on
// 255 vertices (32,385 edges, then 255 discs and labels and the counter):
// from one step of the walk to the last byte of its frame written, through
// the frame stepper as the trace does it at each step, through each of the
// three ways a terminal is shown it. The frame replaces the one before it.
// The same with a name for every vertex, placed beside its disc (their places
// are worked out once, at the first frame), and the stepper's start, which
// draws each used edge's line into its layers once for the whole walk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "dialogue/platform_wording.h"
#include "drawn_picture.h"
#include "graph/walk_steps.h"
#include "picture/frame_stepper.h"
#include "picture/vertex_name_labels.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/pictures/picture_output.h"

namespace {

struct CompleteWalk {
  Graph graph;
  WalkSteps steps;
};

// The walk from 1 to 255, recorded once: some 500 steps.
const CompleteWalk& Walked() {
  static const auto walk = [] {
    auto made = std::make_unique<CompleteWalk>();
    made->graph = CompleteGraph(255);
    Graph w = made->graph;
    static Route route;
    StepRecorder recorder(made->steps, 1);
    WalkRoute(255, 1, 255, w, route, recorder);
    return made;
  }();
  return *walk;
}

// Towns' names of every length, as a teacher's file of 255 places might have them.
const VertexNames& TownNames() {
  static const auto names = [] {
    auto made = std::make_unique<VertexNames>();
    ClearVertexNames(*made);
    const char* const towns[] = {"Москва",
                                 "Zürich",
                                 "Tver",
                                 "Nizhny Novgorod",
                                 "Київ",
                                 "Ufa",
                                 "Petropavlovsk-Kamchatsky",
                                 "Łódź",
                                 "Smolensk",
                                 "Yaroslavl"};
    for (int v = 1; v <= 255; ++v)
      SetVertexName(*made, static_cast<uint8_t>(v),
                    std::string(towns[v % 10]) + " " + std::to_string(v));
    made->named = true;
    return made;
  }();
  return *names;
}

void BM_StepToLastFrameByte(benchmark::State& state, PictureMode mode, bool named) {
  const CompleteWalk& walk = Walked();
  const auto labels = std::make_unique<VertexNameLabels>(TownNames(), 255, "names: --vertices");
  const VertexNameLabels* names = named ? labels.get() : nullptr;
  const int nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  const auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  graphics->Start("");
  PictureSetup setup;
  setup.mode = mode;
  setup.colours = ColourMode::kTrueColour;  // 10 x 20 cells: 100 x 37 shows 640 x 480
  PictureOutput output(setup);
  const WindowSize size{100, 37, 0, 0};  // cells; the tty names no pixels
  static FrameStepperBuffers buffers;
  auto frames =
      std::make_unique<FrameStepper>(*graphics, 255, walk.graph, walk.steps, buffers, names);
  frames->Show(0);
  const std::string first = output.Show(*graphics, size);  // the first frame, with its clear
  int32_t taken = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (taken == walk.steps.count) {
      state.PauseTiming();
      frames =
          std::make_unique<FrameStepper>(*graphics, 255, walk.graph, walk.steps, buffers, names);
      taken = 0;
      state.ResumeTiming();
    }
    frames->Show(++taken);
    const std::string frame = output.Show(*graphics, size, true);
    WriteAll(nullFd, frame.data(), frame.size());
    bytes += frame.size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
  state.counters["walk_steps"] = walk.steps.count;
  close(nullFd);
}

// The longest walk there is: from 1 to a vertex out of reach, every edge of
// the complete graph on 254 vertices used, some 64,000 steps.
const CompleteWalk& EveryEdgeWalked() {
  static const auto walk = [] {
    auto made = std::make_unique<CompleteWalk>();
    made->graph = CompleteGraph(254);
    Graph w = made->graph;
    static Route route;
    StepRecorder recorder(made->steps, 1);
    WalkRoute(255, 1, 255, w, route, recorder);
    return made;
  }();
  return *walk;
}

void BM_StepperStart(benchmark::State& state, bool everyEdge) {
  const CompleteWalk& walk = everyEdge ? EveryEdgeWalked() : Walked();
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  const auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  graphics->Start("");
  static FrameStepperBuffers buffers;
  for (auto _ : state) {
    FrameStepper frames(*graphics, 255, walk.graph, walk.steps, buffers, nullptr);
    benchmark::DoNotOptimize(&buffers);
  }
  state.counters["walk_steps"] = walk.steps.count;
}

// A step back on the longest walk, from its end: the walk's state is replayed
// from the start, the frame drawn directly.
void BM_StepBack(benchmark::State& state) {
  const CompleteWalk& walk = EveryEdgeWalked();
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  const auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  graphics->Start("");
  static FrameStepperBuffers buffers;
  FrameStepper frames(*graphics, 255, walk.graph, walk.steps, buffers, nullptr);
  int32_t frame = walk.steps.count;
  frames.Show(frame);
  for (auto _ : state) {
    if (frame == walk.steps.count - 100) frame = walk.steps.count;
    frames.Show(--frame);
  }
  state.counters["walk_steps"] = walk.steps.count;
}

const bool registered = [] {
  for (const bool named : {false, true})
    for (const auto& [name, mode] :
         {std::pair{"sixel", PictureMode::kSixel}, std::pair{"kitty", PictureMode::kKitty},
          std::pair{"cells", PictureMode::kCells}})
      benchmark::RegisterBenchmark(
          (std::string("StepToLastFrameByte/complete_255_") + (named ? "named_" : "") + name)
              .c_str(),
          BM_StepToLastFrameByte, mode, named)
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("StepperStart/complete_255", BM_StepperStart, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StepperStart/every_edge_of_254", BM_StepperStart, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StepBack/every_edge_of_254", BM_StepBack)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
