// Number input: the token grammar, how tokens are cut from the held line, and
// the run-time stop for a bad number.
#include "platform/console/number_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "support/screen_text.h"

namespace {

// Checks number reading at two levels: single tokens go straight to ParseNumberToken, and typed
// lines go through a TextConsole fed by a ScriptedKeyboard. The console holds an entered line, so
// successive ReadNumber calls cut tokens from it and turn to the keyboard again only when it is
// used up. A script with no keys left throws ScriptEnd, which is how the tests see that a read
// wanted more input.
struct TokenCase {
  std::string token;
  std::optional<int32_t> value;  // nothing: a bad number
};

// Decimal tokens must fit a signed 32-bit value, while "$" tokens may fill all 32 bits and are
// taken as a bit pattern: 2147483648 is refused, but $80000000 is INT32_MIN. A sign stands before
// the "$", so -$10 is -16.
const TokenCase kTokens[] = {
    {"+5", 5},
    {"-0", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$FFFFFFFF", -1},
    {"$ff", 255},
    {"$000000001", 1},  // nine digits, the leading zero is not significant
    {"$100000000", std::nullopt},
    {"$80000000", INT32_MIN},
    {"-$10", -16},
    {"+$7FFFFFFF", 2147483647},
    {"$0", 0},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"$", std::nullopt},
    {"-$", std::nullopt},
    {"$g", std::nullopt},
    {"12a", std::nullopt},
    {"a", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"1-", std::nullopt},
    {"1$", std::nullopt},
};

TEST(NumberToken, Grammar) {
  for (const TokenCase& c : kTokens)
    EXPECT_EQ(ParseNumberToken(c.token), c.value) << '"' << c.token << '"';
}

class NumberInputTest : public ::testing::Test {
 protected:
  ScriptedKeyboard keyboard;
  TextConsole console{keyboard};
};

TEST_F(NumberInputTest, BadTokenIsARuntimeStopWithItsLine) {
  for (const char* script : {"a<Enter>", "5 12a<Enter>", "+<Enter>", "2147483648<Enter>"}) {
    ScriptedKeyboard keys(script);
    TextConsole input(keys);
    try {
      // Only an exception leaves this loop. "5 12a" first yields 5, then stops at 12a; ScriptEnd
      // would mean that every token was accepted, and falls through to the failure below.
      for (;;) input.ReadNumber();
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, 106) << script;
      EXPECT_EQ(RuntimeStopLine(end), "Runtime error 106 at 0001:0000.\n") << script;
      continue;
    } catch (const ScriptEnd&) {
    }
    ADD_FAILURE() << script << " was read as numbers";
  }
}

TEST_F(NumberInputTest, RestOfTheLineStaysForTheNextRead) {
  keyboard.Append("1  -2<Tab> $A<Enter>");
  EXPECT_EQ(console.ReadNumber(), 1);
  EXPECT_EQ(console.ReadNumber(), -2);
  EXPECT_EQ(console.ReadNumber(), 10);
  // The first read took the whole line from the keyboard, so the later two were served from the
  // held text.
  EXPECT_EQ(keyboard.Remaining(), 0u);
  EXPECT_THROW(console.ReadNumber(), ScriptEnd) << "a used-up line asks for a new one";
  keyboard.Append("4<Enter>");
  EXPECT_EQ(console.ReadNumber(), 4);
}

TEST_F(NumberInputTest, ReadNumberLineDropsTheRestWithoutWaiting) {
  keyboard.Append("1 2 x<Enter>");
  // The x is dropped unparsed; read as a token it would stop the program with error 106.
  EXPECT_EQ(console.ReadNumberLine(), 1);  // returns with the script used up: no wait
  EXPECT_THROW(console.ReadNumber(), ScriptEnd) << "2 and x must be gone with the line";
}

TEST_F(NumberInputTest, EmptyLinesArePassedOver) {
  keyboard.Append("<Enter>   <Enter>7<Enter>");
  EXPECT_EQ(console.ReadNumber(), 7);
  // Each Enter moves down a row, even on an empty or blank line, so the 7 is echoed on row 3 and
  // the cursor ends on row 4.
  EXPECT_EQ(TrimmedRow(console.screen(), 3), "7");
  EXPECT_EQ(console.screen().cursorY, 4);
}

TEST_F(NumberInputTest, LongRunIsSplitAfter32Characters) {
  // 31 zeros and a 1 make the first token; the 33rd character starts the next.
  keyboard.Append(std::string(31, '0') + "1" + "00000002<Enter>");
  // Read as one run, the 40 digits would give 100000002.
  EXPECT_EQ(console.ReadNumber(), 1);
  EXPECT_EQ(console.ReadNumber(), 2);
}

}  // namespace
