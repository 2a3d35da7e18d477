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
