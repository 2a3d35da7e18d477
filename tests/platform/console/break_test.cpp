// Ctrl+Break acts at the end of a key wait, a line input or an output
// statement: type-ahead is discarded, "^C" and a line end are written at the
// cursor, and the program ends with 255.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "support/golden.h"
#include "support/screen_text.h"

using namespace std::string_view_literals;

namespace {

struct BreakCase {
  const char* name;
  const char* script;
  std::function<void(TextConsole&)> program;
  const char* row1;  // what row 1 shows afterwards
};

const BreakCase kBreakCases[] = {
    {"key wait", "<Break>abc", [](TextConsole& c) { c.WaitKey(); }, "^C"},
    {"key wait after output", "<Break>",
     [](TextConsole& c) {
       c.SetForeground(15);  // no output statement yet: the wait takes the break
       c.WaitKey();
     },
     "^C"},
    {"line input", "12<Break>34<Enter>", [](TextConsole& c) { c.ReadLine(); }, "12^C"},
    {"number input", "7 8<Break>", [](TextConsole& c) { c.ReadNumber(); }, "7 8^C"},
    {"output statement", "<Break>x",
     [](TextConsole& c) {
       c.Write("ab"sv, 12);  // the whole statement is written first
       c.Write("never"sv);
     },
     "ab12^C"},
};

TEST(Break, EndsWithCaretCAtTheCursor) {
  for (const BreakCase& c : kBreakCases) {
    ScriptedKeyboard keyboard(c.script);
    TextConsole console(keyboard);
    try {
      c.program(console);
      ADD_FAILURE() << c.name << ": the program went on";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 255) << c.name;
      EXPECT_EQ(RuntimeStopLine(end), "") << c.name;
    }
    EXPECT_EQ(TrimmedRow(console.screen(), 1), c.row1) << c.name;
    EXPECT_EQ(console.screen().cursorX, 1) << c.name << ": a line end follows ^C";
    EXPECT_EQ(console.screen().cursorY, 2) << c.name;
    EXPECT_EQ(keyboard.Remaining(), 0u) << c.name << ": waiting keys are discarded";
  }
}

TEST(Break, InsideAWindowFollowsTheWritingRules) {
  ScriptedKeyboard keyboard("123<Break>");
  TextConsole console(keyboard);
  console.SetWindow(30, 20, 33, 21);  // four columns: "123^C" wraps, the line end scrolls
  console.SetForeground(0);
  console.SetBackground(7);
  console.ClearWindow();
  console.MoveCursor(1, 2);
  EXPECT_THROW(console.ReadLine(), ProgramEnd);
  EXPECT_TRUE(MatchesGolden(console.screen(), "console/break_in_small_window"));
}

}  // namespace
