// The PO reader behind the build's catalogue check: the texts with the line
// their translation stands on, fuzzy and untranslated told apart, obsolete
// entries passed over, and a broken file refused with its line.
#include "platform/files/po_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kFile = R"(# A translator's comment.
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. Where: the title box.
msgid "Поиск"
msgstr "Suche"

#, fuzzy
msgid "Выход"
msgstr "Ende"

msgid ""
"Вводите\n"
"    вершин"
msgstr ""
"Geben Sie\n"
"  \"Knoten\" \\ ein\t"

msgid "номер"
msgstr ""

msgctxt "menu"
msgid "Вход"
msgstr "Start"
msgid "%d вершина"
msgid_plural "%d вершины"
msgstr[0] "%d Knoten"
msgstr[1] ""

#~ msgid "старый"
#~ msgstr "alt"
)";

TEST(PoFile, ReadsEachEntryWithItsTranslationsLine) {
  std::string fault;
  const auto file = ParsePoFile(kFile, fault);
  ASSERT_TRUE(file.has_value()) << fault;
  ASSERT_TRUE(file->header.has_value());
  EXPECT_NE(file->header->translations.front().find("Language: de\n"), std::string::npos);
  ASSERT_EQ(file->entries.size(), 6u);
  const struct {
    const char* id;
    const char* translation;
    int line;
    bool fuzzy, translated, untranslated;
  } expected[] = {
      {"Поиск", "Suche", 9, false, true, false},
      {"Выход", "Ende", 13, true, false, false},
      {"Вводите\n    вершин", "Geben Sie\n  \"Knoten\" \\ ein\t", 18, false, true, false},
      {"номер", "", 23, false, false, true},
      {"Вход", "Start", 27, false, true, false},
      {"%d вершина", "%d Knoten", 30, false, false, true},  // one plural form empty
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].id);
    const PoEntry& entry = file->entries[i];
    EXPECT_EQ(entry.id, expected[i].id);
    EXPECT_EQ(entry.translations.front(), expected[i].translation);
    EXPECT_EQ(entry.line, expected[i].line);
    EXPECT_EQ(entry.fuzzy, expected[i].fuzzy);
    EXPECT_EQ(entry.Translated(), expected[i].translated);
    EXPECT_EQ(entry.Untranslated(), expected[i].untranslated);
  }
  EXPECT_TRUE(file->entries[4].hasContext);
  EXPECT_EQ(file->entries[4].context, "menu");
  EXPECT_TRUE(file->entries[5].plural);
  EXPECT_EQ(file->entries[5].idPlural, "%d вершины");
  EXPECT_EQ(file->entries[5].translations.size(), 2u);
  const PoCounts counts = CountEntries(*file);
  EXPECT_EQ(counts.translated, 3);
  EXPECT_EQ(counts.fuzzy, 1);
  EXPECT_EQ(counts.untranslated, 2);
}

TEST(PoFile, RefusesABrokenFileNamingItsLine) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b\n", "2: a string not closed, or a bad escape"},
      {"msgid \"a\"\nmsgstr \"b\"\n\"c\"\n\n\"d\"\n", "5: a string with no keyword before it"},
      {"msgid \"a\"\nmsgtsr \"b\"\n", "2: a line no PO file holds"},
      {"msgstr \"b\"\n", "1: a line no PO file holds"},  // no msgid before it
      {"msgid \"a\\q\"\nmsgstr \"b\"\n", "1: a string not closed, or a bad escape"},
      {"msgid \"a\"x\"\nmsgstr \"b\"\n", "1: a string not closed, or a bad escape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string fault;
    EXPECT_FALSE(ParsePoFile(c.text, fault).has_value());
    EXPECT_EQ(fault, c.fault);
  }
}

}  // namespace
