// Outside text on its way to the terminal: each control and each broken byte
// becomes one '?', everything else passes unchanged, and for any bytes at all
// the result holds no control (checked independently of the cleaner).
#include "platform/console/outside_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "harness/clean_text_check.h"

namespace {

// Runs CleanOutsideText over chosen inputs and over random bytes, and has CleanTextFault judge the
// results, an empty string meaning no fault. The last test turns to the checker itself, because
// one that never found a fault would let the other two pass without proving anything.
TEST(OutsideText, ControlsAndBrokenBytesBecomeOneQuestionMarkEach) {
  const struct {
    const char* name;
    // A std::string and not a char pointer, since one input holds a NUL and needs its length of 9
    // given. A whole two-byte control such as C2 9B becomes one mark, but a broken sequence gets
    // one for each byte: C0 AF E0 80 9B gives five.
    std::string input;
    std::string clean;
  } kCases[] = {
      {"plain", "/tmp/pictures", "/tmp/pictures"},
      {"cyrillic and box lines", "Картинки ║ ▀", "Картинки ║ ▀"},
      {"no-break space and the first letters after C1", "\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},
      {"C0, ESC and DEL", std::string("a\x00\x01\x1b[2J\x07\x7f", 9), "a???[2J??"},
      {"a lone CSI byte",
       "x\x9B"
       "2Jy",
       "x?2Jy"},
      {"every lone C1 byte", "\x80\x85\x9F", "???"},
      {"C1 in two bytes", "\xC2\x80\xC2\x9B\xC2\x9F", "???"},
      {"bidirectional controls", "\xE2\x80\xAA\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9", "????"},
      {"neighbours of the bidirectional controls",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
       "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
      {"overlong slash and overlong ESC", "\xC0\xAF\xE0\x80\x9B", "?????"},
      {"a surrogate", "\xED\xA0\x80", "???"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"a sequence cut short", "ok\xE2\x80", "ok??"},
      {"a four-byte letter", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CleanOutsideText(c.input), c.clean);
    EXPECT_EQ(CleanTextFault(CleanOutsideText(c.input)), "");
  }
}

// Random bytes, weighted towards the bytes that make controls and sequences.
TEST(OutsideText, NoBytesAtAllLeaveAControlBehind) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(15);
  constexpr unsigned char kTelling[] = {0x00, 0x1B, 0x7F, 0x80, 0x9B, 0x9F, 0xA0, 0xAA, 0xAE, 0xA6,
                                        0xC0, 0xC2, 0xD0, 0xE0, 0xE2, 0xED, 0xF0, 0xF4, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    std::string input;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
      // The lowest bit chooses between the telling bytes and any byte, about half each; the halved
      // number then picks the value, so that choice does not depend on the bit already used.
      const unsigned pick = random();
      input += static_cast<char>(pick % 2 == 0 ? kTelling[(pick / 2) % sizeof kTelling]
                                               : (pick / 2) % 256);
    }
    const std::string clean = CleanOutsideText(input);
    ASSERT_EQ(CleanTextFault(clean), "") << testing::PrintToString(input);
    // A mark is one byte and replaces at least one, so the text can shrink but never grow.
    ASSERT_LE(clean.size(), input.size());
    // Cleaning twice must change nothing more: the marks and the bytes that were kept must not
    // form something new to replace.
    ASSERT_EQ(CleanOutsideText(clean), clean) << testing::PrintToString(input);
  }
}

// The checker itself finds each kind of fault.
TEST(OutsideText, TheCheckerFindsEveryKindOfControl) {
  // The "ok " put in front makes the checker look past the start of the text.
  for (const std::string& dirty :
       {std::string("\x1b"), std::string("\x7f"), std::string("\x9b"), std::string("\xC2\x9B"),
        std::string("\xE2\x80\xAE"), std::string("\xE2\x81\xA8"), std::string("\xED\xA0\x80"),
        std::string("\xC0\xAF")})
    EXPECT_NE(CleanTextFault("ok " + dirty), "") << testing::PrintToString(dirty);
}

}  // namespace
