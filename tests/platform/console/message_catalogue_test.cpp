// The table of texts: Russian until a translation is taken, translations
// refused when the screen could not show them one character a cell, and each
// catalogue its own.
#include "platform/console/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kTable[] = {"Выход", "Вход", "Поиск маршрута в графе"};
static_assert(InCodePage866(kTable));
constexpr std::string_view kOutsideCodePage[] = {"Выход", "Вихід"};  // Ukrainian і
static_assert(!InCodePage866(kOutsideCodePage));

TEST(Catalogue, RussianUntilTranslatedAndAgainWhenDropped) {
  MessageCatalogue catalogue(kTable);
  EXPECT_EQ(catalogue.Count(), 3);
  EXPECT_EQ(catalogue.Text(2), "Поиск маршрута в графе");
  ASSERT_TRUE(catalogue.SetTranslation(2, "Routensuche für Graphen"));
  EXPECT_EQ(catalogue.Text(2), "Routensuche für Graphen");
  EXPECT_EQ(catalogue.Russian(2), "Поиск маршрута в графе");  // still its key
  EXPECT_EQ(catalogue.Text(0), "Выход");                      // others untouched
  EXPECT_FALSE(catalogue.IsTranslated(0));
  catalogue.DropTranslation(2);
  EXPECT_EQ(catalogue.Text(2), "Поиск маршрута в графе");
  ASSERT_TRUE(catalogue.SetTranslation(0, "Exit"));
  ASSERT_TRUE(catalogue.SetTranslation(1, "Enter"));
  catalogue.DropAllTranslations();
  EXPECT_EQ(catalogue.Text(0), "Выход");
  EXPECT_EQ(catalogue.Text(1), "Вход");
}

// Two catalogues over one table, as two runs in one process have: what one
// takes or drops the other never sees, and a text handed out keeps its place
// while the same catalogue tries others.
TEST(Catalogue, EachCatalogueIsItsOwn) {
  MessageCatalogue german(kTable);
  MessageCatalogue english(kTable);
  ASSERT_TRUE(german.SetTranslation(0, "Schließen"));
  EXPECT_EQ(english.Text(0), "Выход");
  ASSERT_TRUE(english.SetTranslation(0, "Exit"));
  EXPECT_EQ(german.Text(0), "Schließen");
  const std::string_view shown = german.Text(0);
  ASSERT_TRUE(german.SetTranslation(1, std::string(kTranslationLimit, 'x')));
  EXPECT_EQ(shown, "Schließen");
  english.DropAllTranslations();
  EXPECT_EQ(german.Text(0), "Schließen");
  EXPECT_EQ(english.Text(0), "Выход");
}

TEST(Catalogue, TakesEveryOneColumnCharacterAndNamesTheOthers) {
  MessageCatalogue catalogue(kTable);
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
    EXPECT_EQ(catalogue.SetTranslation(2, c.utf8), c.kind == Kind::kNone);
  }
  catalogue.DropAllTranslations();
  EXPECT_FALSE(catalogue.SetTranslation(2, "路线"));
  EXPECT_FALSE(catalogue.SetTranslation(2, std::string(kTranslationLimit + 1, 'a')));
  EXPECT_EQ(CheckTranslation(std::string(kTranslationLimit + 1, 'a')).kind, Kind::kTooLong);
  EXPECT_FALSE(catalogue.IsTranslated(2));
  EXPECT_TRUE(catalogue.SetTranslation(2, std::string(kTranslationLimit, 'a')));
}

// A character cut short by the text's end, where the bytes beyond it would
// complete it: the reading stops at the end, whatever follows in memory.
TEST(Catalogue, ACharacterCutShortAtTheEndIsRefused) {
  using Kind = TranslationFault::Kind;
  MessageCatalogue catalogue(kTable);
  const std::string whole = "Ж\xD0\x96\xE2\x95\x90";  // Ж Ж ═
  for (const std::size_t cut : {std::size_t{3}, std::size_t{5}, std::size_t{6}}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(CheckTranslation(std::string_view(whole).substr(0, cut)).kind, Kind::kNotUtf8);
    EXPECT_FALSE(catalogue.SetTranslation(2, std::string_view(whole).substr(0, cut)));
    EXPECT_FALSE(catalogue.IsTranslated(2));
  }
  EXPECT_EQ(CheckTranslation(std::string_view(whole).substr(0, 4)).kind, Kind::kNone);
  EXPECT_EQ(CheckTranslation(whole).kind, Kind::kNone);
}

}  // namespace
