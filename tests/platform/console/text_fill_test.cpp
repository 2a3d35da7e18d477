// Filling a text's places with values, as a translation may write them.
#include "platform/console/text_fill.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFill, PlacesTakeTheirValues) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"%d of %d", "7 of 12"},
      {"%3d|", "  7|"},
      {"%2$d before %1$d", "12 before 7"},
      {"%2$3d|%1$d", " 12|7"},
      {"100%% and %d", "100% and 7"},
      {"%x stays", "%x stays"},  // not a place this program fills
      {"%d %d %d", "7 12 %d"},   // no third value: the place stays
      {"%9$d", "%9$d"},          // no ninth value
      {"%s", "%s"},              // a number is no text
      {"trailing %", "trailing %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(FillText(c.text, {7, 12}).View()), c.expected);
  }
  EXPECT_EQ(
      std::string(FillText("%s: %s", {std::string_view("a.png"), std::string_view("gone")}).View()),
      "a.png: gone");
  EXPECT_EQ(std::string(FillText("%d", {-5}).View()), "-5");
}

// Widths right-align in their columns and never cut a number; a numbered
// place moves the next plain place on to the value after it.
TEST(TextFill, WidthsAndNumberedPlacesMixed) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"[%3d]", "[  7]"},
      {"[%1d]", "[7]"},
      {"[%2d]", "[ 7]"},
      {"[%12d]", "[           7]"},  // two digits of width
      {"[%123d]", "[%123d]"},        // three are not read as a width
      {"[%3d][%3d][%3d]", "[  7][ 12][  5]"},
      {"[%1d%1d]", "[712]"},  // a number wider than its width stays whole
      {"%2$d %d", "12 5"},    // a plain place takes the value after the numbered one
      {"%3$d %1$d %d", "5 7 12"},
      {"%d %1$d %d", "7 7 12"},
      {"%2$4d|%1$2d|%d", "  12| 7|12"},
      {"%0$d", "%0$d"},  // values count from 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(FillText(c.text, {7, 12, 5}).View()), c.expected);
  }
  EXPECT_EQ(std::string(FillText("[%4d]", {-5}).View()), "[  -5]");
  EXPECT_EQ(std::string(FillText("[%5s]", {std::string_view("ab")}).View()), "[   ab]");
}

TEST(TextFill, CutsAtItsRoomInsteadOfOverrunning) {
  const std::string longText(FilledText::kLimit + 100, 'a');
  const FilledText filled = FillText("%s", {std::string_view(longText)});
  EXPECT_EQ(filled.length, FilledText::kLimit);
  EXPECT_EQ(filled.View(), std::string_view(longText).substr(0, FilledText::kLimit));
  // Text after a full value is dropped too, not written past the room.
  const FilledText after = FillText("%s and more", {std::string_view(longText)});
  EXPECT_EQ(after.View(), filled.View());
}

}  // namespace
