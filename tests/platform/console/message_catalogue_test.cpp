// The table of texts: Russian until a translation is taken, translations
// refused when the screen could not show them.
#include "platform/console/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/cp866.h"

namespace {

class Catalogue : public ::testing::Test {
 protected:
  void TearDown() override { DropAllTranslations(); }
};

TEST_F(Catalogue, RussianUntilTranslatedAndAgainWhenDropped) {
  constexpr auto kTitle = Cp866("Поиск маршрута в графе");
  EXPECT_EQ(ScreenText(TextId::kTitle), kTitle.View());
  EXPECT_EQ(NoticeText(TextId::kTitle), "Поиск маршрута в графе");
  ASSERT_TRUE(SetTranslation(TextId::kTitle, "Route search"));
  EXPECT_EQ(ScreenText(TextId::kTitle), "Route search");
  EXPECT_EQ(ScreenText(TextId::kExitKey), Cp866("Выход").View());  // others untouched
  DropTranslation(TextId::kTitle);
  EXPECT_EQ(ScreenText(TextId::kTitle), kTitle.View());
}

// Every Russian text comes through the run-time converter as the compile-time
// one makes it, so a translation in Russian would show the same bytes.
TEST_F(Catalogue, RussianTextsConvertAsTheConstantsDo) {
  for (int id = 0; id < kTextCount; ++id) {
    char bytes[kTranslationLimit];
    const int length = Cp866FromUtf8(kRussianTexts[id], bytes);
    ASSERT_GE(length, 0) << id;
    EXPECT_EQ(std::string_view(bytes, static_cast<std::size_t>(length)),
              ScreenText(static_cast<TextId>(id)))
        << id;
  }
}

TEST_F(Catalogue, ConvertsUtf8ToCodePage866OrRefuses) {
  const struct {
    const char* utf8;
    int length;  // -1: refused
    const char* what;
  } cases[] = {
      {"Exit", 4, "ASCII"},
      {"Ёж ╔═╗", 6, "Cyrillic and box lines"},
      {"line\nline", 9, "a line end"},
      {"\xE2\x82\xAC", -1, "a euro sign, outside the code page"},
      {"\xF0\x9F\x98\x80", -1, "four bytes"},
      {"\xD0", -1, "cut short"},
      {"\xD0\x41", -1, "a bad continuation"},
      {"\x80", -1, "a stray continuation"},
      {"bell\a", -1, "a control code the console would act on"},
      {"rub\x7F", -1, "DEL, which a terminal may act on too"},
      {"\x1b[2J", -1, "an escape sequence"},
      {"~", 1, "the last printable ASCII character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    char bytes[16];
    EXPECT_EQ(Cp866FromUtf8(c.utf8, bytes), c.length);
  }
  // A character cut short by the text's end, where the bytes beyond it would
  // complete it: the conversion stops at the end, whatever follows.
  const std::string whole = "Ж\xD0\x96\xE2\x95\x90";  // Ж Ж ═
  char bytes[16];
  for (const std::size_t cut : {std::size_t{3}, std::size_t{5}, std::size_t{6}}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Cp866FromUtf8(std::string_view(whole).substr(0, cut), bytes), -1);
  }
  EXPECT_EQ(Cp866FromUtf8(std::string_view(whole).substr(0, 4), bytes), 2);
  EXPECT_EQ(Cp866FromUtf8(whole, bytes), 3);
  EXPECT_FALSE(SetTranslation(TextId::kTitle, "\xE2\x82\xAC"));
  EXPECT_FALSE(SetTranslation(TextId::kTitle, std::string(kTranslationLimit + 1, 'a')));
  EXPECT_FALSE(IsTranslated(TextId::kTitle));
  EXPECT_TRUE(SetTranslation(TextId::kTitle, std::string(kTranslationLimit, 'a')));
}

}  // namespace
