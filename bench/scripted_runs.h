#pragma once
// Whole runs of the program for the terminal figures: the key scripts, and a
// run of one against a view that sees every frame the program presents.

#include <memory>
#include <string>

#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "platform/console/keyboard.h"
#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

// Neighbour lists typed as numbers between blanks, a line ended before it
// grows past the line input's limit, each list closed by its 0.
class ListTyping {
 public:
  void Number(int value) {
    const std::string text = std::to_string(value);
    if (lineLength_ + static_cast<int>(text.size()) + 1 > kLineLimit - 6) NewLine();
    keys_ += text + " ";
    lineLength_ += static_cast<int>(text.size()) + 1;
  }
  void EndList() {
    keys_ += "0";
    NewLine();
  }
  const std::string& keys() const { return keys_; }

 private:
  void NewLine() {
    keys_ += "<Enter>";
    lineLength_ = 0;
  }
  std::string keys_;
  int lineLength_ = 0;
};

// Through the first gate, the count and the instruction box, `lists`, Esc at
// the picture prompt, the endpoints, Esc at the route picture prompt and at
// the continue gate: one whole pass and the end.
inline std::string PassScript(int vertexCount, const std::string& lists, int start, int end) {
  return "<Enter>" + std::to_string(vertexCount) + "<Enter>x" + lists + "<Esc>" +
         std::to_string(start) + "<Enter>" + std::to_string(end) + "<Enter><Esc><Esc>";
}

// The example pass: edges 1-2 and 2-3, from 1 to 3.
inline std::string ExamplePass() {
  return PassScript(3, "2 0<Enter>3 0<Enter>", 1, 3);
}

// Every edge among 1..last-1, and the edge (last-1)-last: the walk from 1 to
// `last` crosses nearly every edge first, so the route report runs long.
inline std::string AlmostCompletePass(int last) {
  ListTyping typing;
  for (int u = 1; u < last; ++u) {
    for (int v = u + 1; v <= (u == last - 1 ? last : last - 1); ++v) typing.Number(v);
    typing.EndList();
  }
  return PassScript(last, typing.keys(), 1, last);
}

// The complete graph on `count` vertices, from 1 to `count`.
inline std::string CompletePass(int count) {
  ListTyping typing;
  for (int u = 1; u < count; ++u) {
    for (int v = u + 1; v <= count; ++v) typing.Number(v);
    typing.EndList();
  }
  return PassScript(count, typing.keys(), 1, count);
}

struct RunEnd {
  bool ended = false;  // false: the script ran out first
  int exitCode = -1;
};

// Plays `script` to the program with `view` watching.
inline RunEnd RunWithView(const std::string& script, ConsoleView& view) {
  ScriptedKeyboard keyboard(script);
  TextConsole console(keyboard, &view);
  const auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  RunEnd end;
  try {
    RunProgram(console, *graphics);
  } catch (const ScriptEnd&) {
    return end;
  } catch (const ProgramEnd& stop) {
    end = {true, stop.exitCode};
  }
  console.Flush();
  return end;
}
