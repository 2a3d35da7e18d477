// The table of texts: Russian until a translation is taken, translations
// refused when the screen could not show them one character a cell.
#include "platform/console/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Catalogue : public ::testing::Test {
 protected:
  void TearDown() override { DropAllTranslations(); }
};

TEST_F(Catalogue, RussianUntilTranslatedAndAgainWhenDropped) {
  EXPECT_EQ(ScreenText(TextId::kTitle), "Поиск маршрута в графе");
  EXPECT_EQ(NoticeText(TextId::kTitle), "Поиск маршрута в графе");
  ASSERT_TRUE(SetTranslation(TextId::kTitle, "Routensuche für Graphen"));
  EXPECT_EQ(ScreenText(TextId::kTitle), "Routensuche für Graphen");
  EXPECT_EQ(ScreenText(TextId::kExitKey), "Выход");  // others untouched
  DropTranslation(TextId::kTitle);
  EXPECT_EQ(ScreenText(TextId::kTitle), "Поиск маршрута в графе");
}

TEST_F(Catalogue, TakesEveryOneColumnCharacterAndNamesTheOthers) {
  using Kind = TranslationFault::Kind;
  const struct {
    const char* utf8;
    Kind kind;
    char32_t code;
    const char* what;
  } cases[] = {
      {"Exit", Kind::kNone, 0, "ASCII"},
      {"Ёж ╔═╗", Kind::kNone, 0, "Cyrillic and box lines"},
      {"Länge für Schließen", Kind::kNone, 0, "German"},
      {"é è à ç ñ í «» – — ’ €", Kind::kNone, 0, "Latin letters and punctuation"},
      {"і ї є ґ Ґ", Kind::kNone, 0, "Ukrainian"},
      {"αβγ", Kind::kNone, 0, "Greek"},
      {"line\nline", Kind::kNone, 0, "a line end"},
      {"路线", Kind::kWide, U'路', "East Asian wide"},
      {"\xEF\xBC\xA1", Kind::kWide, U'\uFF21', "a fullwidth Latin letter"},
      {"\xF0\x9F\x98\x80", Kind::kWide, U'\U0001F600', "an emoji"},
      {"e\xCC\x81", Kind::kNoColumn, U'\u0301', "a combining acute accent"},
      {"a\xE2\x80\x8B"
       "b",
       Kind::kNoColumn, U'\u200B', "a zero-width space"},
      {"\xE2\x80\xAE", Kind::kNoColumn, U'\u202E', "a right-to-left override"},
      {"\xD0", Kind::kNotUtf8, 0xD0, "cut short"},
      {"\xD0\x41", Kind::kNotUtf8, 0xD0, "a bad continuation"},
      {"\x80", Kind::kNotUtf8, 0x80, "a stray continuation"},
      {"\xC0\xAF", Kind::kNotUtf8, 0xC0, "an overlong form"},
      {"bell\a", Kind::kControl, 7, "a control code the console would act on"},
      {"\xC2\x9B", Kind::kControl, 0x9B, "a C1 control"},
      {"rub\x7F", Kind::kControl, 0x7F, "DEL, which a terminal may act on too"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TranslationFault fault = CheckTranslation(c.utf8);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.code, c.code);
    EXPECT_EQ(SetTranslation(TextId::kTitle, c.utf8), c.kind == Kind::kNone);
  }
  DropAllTranslations();
  EXPECT_FALSE(SetTranslation(TextId::kTitle, "路线"));
  EXPECT_FALSE(SetTranslation(TextId::kTitle, std::string(kTranslationLimit + 1, 'a')));
  EXPECT_EQ(CheckTranslation(std::string(kTranslationLimit + 1, 'a')).kind, Kind::kTooLong);
  EXPECT_FALSE(IsTranslated(TextId::kTitle));
  EXPECT_TRUE(SetTranslation(TextId::kTitle, std::string(kTranslationLimit, 'a')));
}

// A character cut short by the text's end, where the bytes beyond it would
// complete it: the reading stops at the end, whatever follows in memory.
TEST_F(Catalogue, ACharacterCutShortAtTheEndIsRefused) {
  using Kind = TranslationFault::Kind;
  const std::string whole = "Ж\xD0\x96\xE2\x95\x90";  // Ж Ж ═
  for (const std::size_t cut : {std::size_t{3}, std::size_t{5}, std::size_t{6}}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(CheckTranslation(std::string_view(whole).substr(0, cut)).kind, Kind::kNotUtf8);
    EXPECT_FALSE(SetTranslation(TextId::kTitle, std::string_view(whole).substr(0, cut)));
  }
  EXPECT_EQ(CheckTranslation(std::string_view(whole).substr(0, 4)).kind, Kind::kNone);
  EXPECT_EQ(CheckTranslation(whole).kind, Kind::kNone);
}

}  // namespace
