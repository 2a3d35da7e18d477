// The key wait with a time limit on the scripted keyboard's own clock: "<Idle>"
// runs a wait out, keys come at once, a key in two parts keeps its second
// part, Ctrl+Break acts at once, and waits without a limit pass over "<Idle>".
#include <gtest/gtest.h>

#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"

namespace {

TEST(TimedWait, IdleRunsOutAndKeysComeAtOnce) {
  ScriptedKeyboard keyboard("<Idle>a<Idle><Idle><Right>b");
  TextConsole console(keyboard);
  EXPECT_EQ(console.WaitKeyWithin(150), -1);
  EXPECT_EQ(console.NowMs(), 150u);
  EXPECT_EQ(console.WaitKeyWithin(150), 'a');
  EXPECT_EQ(console.NowMs(), 150u) << "a key takes no time";
  EXPECT_EQ(console.WaitKeyWithin(40), -1);
  EXPECT_EQ(console.WaitKeyWithin(0), -1);
  EXPECT_EQ(console.NowMs(), 190u);
  EXPECT_EQ(console.WaitKeyWithin(150), 0);
  EXPECT_TRUE(console.KeyPartPending());
  EXPECT_EQ(console.WaitKeyWithin(150), scan::kRight) << "the second part, at once";
  EXPECT_FALSE(console.KeyPartPending());
  EXPECT_EQ(console.WaitKey(), 'b');
  EXPECT_EQ(console.WaitKeyWithin(500), -1) << "used up: nobody types any more";
  EXPECT_EQ(console.NowMs(), 690u);
  EXPECT_EQ(keyboard.TimedWaits(), 6) << "a second part never reaches the keyboard";
  EXPECT_THROW(console.WaitKey(), ScriptEnd);
}

TEST(TimedWait, AWaitWithoutALimitPassesOverIdle) {
  ScriptedKeyboard keyboard("<Idle><Idle>x");
  TextConsole console(keyboard);
  EXPECT_EQ(console.WaitKey(), 'x');
  EXPECT_EQ(keyboard.Remaining(), 0u);
}

// "<Wait N>": the next key comes N ms on, whichever waits meet the time.
TEST(TimedWait, APersonWaitingBeforeAKey) {
  ScriptedKeyboard keyboard("<Wait 25000>a<Wait 100>b<Wait 100><Idle>c");
  TextConsole console(keyboard);
  EXPECT_EQ(console.WaitKey(), 'a');
  EXPECT_EQ(console.NowMs(), 25000u) << "a wait without a limit waits it all";
  EXPECT_EQ(console.WaitKeyWithin(60), -1);
  EXPECT_EQ(console.NowMs(), 25060u) << "a shorter limit runs out first";
  EXPECT_EQ(console.WaitKeyWithin(60), 'b');
  EXPECT_EQ(console.NowMs(), 25100u) << "the key comes when the wait is over";
  EXPECT_EQ(console.WaitKeyWithin(150), -1);
  EXPECT_EQ(console.NowMs(), 25250u) << "then an idle wait runs its whole limit out";
  EXPECT_EQ(console.WaitKeyWithin(150), 'c');
}

TEST(TimedWait, CtrlBreakEndsTheProgram) {
  for (const char* script : {"<Break>", "<Idle><Break>"}) {
    SCOPED_TRACE(script);
    ScriptedKeyboard keyboard(script);
    TextConsole console(keyboard);
    try {
      for (int i = 0; i < 3; ++i) console.WaitKeyWithin(100);
      FAIL() << "no end";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 255);
    }
    EXPECT_EQ(console.screen().At(1, 1).glyph, '^');
  }
}

// "<lt>" types "<": a literal "<Idle>" is typed that way and is keys.
TEST(TimedWait, ALiteralIdleIsKeys) {
  ScriptedKeyboard keyboard("<lt>Idle>");
  EXPECT_EQ(keyboard.Remaining(), 6u);
  TextConsole console(keyboard);
  EXPECT_EQ(console.WaitKeyWithin(10), '<');
}

}  // namespace
