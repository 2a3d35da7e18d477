// CPU time from a key's bytes arriving to the terminal update being ready to
// write: the key decoder fed the byte, then the console change, then the
// renderer's Update. Two cases: a typed digit (one cell differs) and a whole
// prompt redrawn (the screen cleared and a box written), which is what Enter
// at a prompt leads to. Writing the bytes to the terminal is not included.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "dialogue/box_writing.h"
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "platform/console/cp866.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/screen_renderer.h"
#include "scripted_runs.h"

namespace {

// The last frame the program presented.
class LastFrame : public ConsoleView {
 public:
  void Present(const Screen& screen) override { frame = screen; }
  Screen frame;
};

void RegisterKeyToWrite(const char* name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(0.2)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

// A digit typed into the vertex count prompt: the cell at the cursor changes
// back and forth between two digits, so every frame differs by one cell.
void BM_KeyToWrite_Digit(benchmark::State& state) {
  LastFrame atPrompt;
  RunWithView("<Enter>", atPrompt);  // waiting at the vertex count prompt
  Screen screen = atPrompt.frame;
  ScreenRenderer renderer(ColourMode::kTrueColour);
  renderer.Update(screen);
  KeyDecoder decoder;
  uint64_t nowMs = 0;
  std::size_t bytes = 0;
  const char digits[] = {'7', '8'};
  for (auto _ : state) {
    decoder.Feed(std::string_view(&digits[nowMs % 2], 1), nowMs);
    ++nowMs;
    const KeyEvent key = decoder.PopKey();
    screen.At(screen.cursorX, screen.cursorY).glyph = kCp866Glyphs[key.code];
    const std::string out = renderer.Update(screen);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_key"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

// Enter, then the screen cleared and one of two prompt boxes written in turn,
// so every frame replaces one whole prompt by the other.
void BM_KeyToWrite_PromptRedraw(benchmark::State& state) {
  ScriptedKeyboard keyboard;
  TextConsole console(keyboard);
  ScreenRenderer renderer(ColourMode::kTrueColour);
  renderer.Update(console.screen());
  KeyDecoder decoder;
  uint64_t nowMs = 0;
  std::size_t bytes = 0;
  // Built once, as the dialogue builds each box once per prompt it shows.
  const PromptBox countBox = CountBox(RussianTexts());
  const PromptBox startBox = StartBox(RussianTexts());
  for (auto _ : state) {
    decoder.Feed("\r", nowMs);
    benchmark::DoNotOptimize(decoder.PopKey());
    ClearScreen(console);
    const PromptBox& shown = nowMs % 2 == 0 ? countBox : startBox;
    SetBoxWindow(console, shown.placed);
    console.SetBackground(nowMs % 2 == 0 ? 2 : 7);
    ShowBox(console, shown.placed.box);
    ++nowMs;
    const std::string out = renderer.Update(console.screen());
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_key"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

const bool registered = [] {
  RegisterKeyToWrite("KeyToWrite/typed_digit", &BM_KeyToWrite_Digit);
  RegisterKeyToWrite("KeyToWrite/prompt_redraw", &BM_KeyToWrite_PromptRedraw);
  return true;
}();

}  // namespace
