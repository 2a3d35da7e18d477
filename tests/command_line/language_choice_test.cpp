// Which language the dialogue speaks, from --language and the environment,
// and what becomes of a catalogue whose texts would not fit the screen.
#include "command_line/language_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dialogue/dialogue_texts.h"
#include "dialogue/text_fit.h"
#include "platform/console/screen.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

std::map<std::string, std::string> environment;

const char* Lookup(const char* name) {
  const auto found = environment.find(name);
  return found == environment.end() ? nullptr : found->second.c_str();
}

class LanguageChoice : public ::testing::Test {
 protected:
  void SetUp() override { environment = {{"GRAPHROUTE_LOCALEDIR", LOCALE_DIR}}; }
  DialogueTexts texts_;  // the run's texts the choice fills
};

using Names = std::vector<std::string>;

TEST_F(LanguageChoice, WantedLanguagesAsGettextTakesThem) {
  const struct {
    std::map<std::string, std::string> set;
    const char* option;
    Names wanted;
  } cases[] = {
      {{}, nullptr, {}},
      {{{"LANG", "en_US.UTF-8"}}, nullptr, {"en_US", "en"}},
      {{{"LANG", "ru_RU.UTF-8"}}, nullptr, {}},
      {{{"LANG", "C.UTF-8"}}, nullptr, {}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "en_GB"}}, nullptr, {}},  // LC_ALL comes first
      {{{"LC_MESSAGES", "en"}, {"LANG", "ru_RU"}}, nullptr, {"en"}},
      {{{"LC_ALL", ""}, {"LANG", "en_GB@euro"}}, nullptr, {"en_GB", "en"}},  // empty: not set
      {{{"LANGUAGE", "de:en_GB"}, {"LANG", "ru_RU"}}, nullptr, {"de", "en_GB", "en"}},
      {{{"LANGUAGE", "ru:en"}}, nullptr, {}},  // Russian wanted before English
      {{{"LANGUAGE", "::en"}}, nullptr, {"en"}},
      {{{"LANGUAGE", "../../etc:en"}}, nullptr, {"en"}},  // never a path
      {{{"LANGUAGE", "en"}}, "ru", {}},                   // the option overrides
      {{{"LANG", "ru_RU"}}, "en", {"en"}},
      {{}, "de_DE.UTF-8", {"de_DE", "de"}},  // --language takes LANG's forms
      {{}, "sr_RS@latin", {"sr_RS", "sr"}},
      {{}, "ru_UA.UTF-8", {}},
  };
  for (const auto& c : cases) {
    environment = c.set;
    SCOPED_TRACE(testing::PrintToString(c.set) + (c.option ? c.option : ""));
    EXPECT_EQ(WantedLanguages(c.option, Lookup), c.wanted);
  }
}

TEST_F(LanguageChoice, EnglishWhenACatalogueIsFoundElseRussian) {
  const struct {
    std::map<std::string, std::string> set;
    const char* option;
    const char* title;
  } cases[] = {
      {{{"LANGUAGE", "en"}}, nullptr, "Route search in a graph"},
      {{{"LANGUAGE", "nl:en_AU"}}, nullptr, "Route search in a graph"},
      {{{"LANGUAGE", "de:en"}}, nullptr, "Routensuche in einem Graphen"},
      {{{"LANG", "uk_UA.UTF-8"}}, nullptr, "Пошук маршруту в графі"},
      {{}, "fr_FR.UTF-8", "Recherche d’un chemin dans un graphe"},
      {{}, "es", "Búsqueda de una ruta en un grafo"},
      {{{"LANG", "en_US.UTF-8"}}, nullptr, "Route search in a graph"},
      {{{"LANG", "nl_NL.UTF-8"}}, nullptr, "Поиск маршрута в графе"},  // no Dutch catalogue
      {{{"LANG", "C"}}, nullptr, "Поиск маршрута в графе"},
      {{}, nullptr, "Поиск маршрута в графе"},
      {{{"LANGUAGE", "en"}}, "ru", "Поиск маршрута в графе"},
      {{{"LANG", "ru_RU.UTF-8"}}, "en", "Route search in a graph"},
  };
  for (const auto& c : cases) {
    environment = c.set;
    environment["GRAPHROUTE_LOCALEDIR"] = LOCALE_DIR;
    SCOPED_TRACE(testing::PrintToString(c.set) + (c.option ? c.option : ""));
    EXPECT_EQ(ChooseLanguage(c.option, Lookup, texts_), std::nullopt);
    EXPECT_EQ(texts_.Text(TextId::kTitle), c.title);
  }
  // Where the override points, there are no catalogues at all.
  environment = {{"LANGUAGE", "en"}, {"GRAPHROUTE_LOCALEDIR", "/nonexistent"}};
  EXPECT_EQ(ChooseLanguage(nullptr, Lookup, texts_), std::nullopt);
  EXPECT_EQ(texts_.Text(TextId::kTitle), "Поиск маршрута в графе");
}

TEST_F(LanguageChoice, AskedForLanguageWithoutCatalogueIsAnError) {
  for (const char* option : {"nl", "nl_NL.UTF-8", "../en", "en/../en", "de.", "de@", ""}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(ChooseLanguage(option, Lookup, texts_), 2);
    EXPECT_FALSE(texts_.IsTranslated(TextId::kTitle));
  }
}

std::string Scratch() {
  static const ScratchFolder folder("graphroute-language");  // removed when the tests end
  return folder.Path();
}

// po/LANGUAGE.po with one translation replaced (`old` the msgstr line's
// text, `now` what takes its place), written as NAME.po and compiled by
// msgfmt into NAME.mo; the .po's path back in `poPath` when asked for.
std::string Compiled(const std::string& name, const std::string& language, const std::string& old,
                     const std::string& now, std::string* poPath = nullptr) {
  std::string po = ReadWholeFile(PO_DIR "/" + language + ".po");
  const std::string line = "msgstr \"" + old + "\"";
  EXPECT_NE(po.find(line), std::string::npos) << line;
  po.replace(po.find(line), line.size(), "msgstr \"" + now + "\"");
  const std::string source = Scratch() + "/" + name + ".po";
  std::ofstream(source) << po;
  if (poPath != nullptr) *poPath = source;
  const std::string moPath = Scratch() + "/" + name + ".mo";
  EXPECT_EQ(std::system(("msgfmt -o '" + moPath + "' '" + source + "'").c_str()), 0);
  return moPath;
}

// po/en.po with its title's translation replaced.
std::string CompiledWithTitle(const std::string& name, const std::string& title,
                              std::string* poPath = nullptr) {
  return Compiled(name, "en", "Route search in a graph", title, poPath);
}

const std::string kLongTitle(75, 'W');

// A translation that would push its box off the screen keeps that text
// Russian, and only that one.
TEST_F(LanguageChoice, TextTooWideForTheScreenStaysRussian) {
  ASSERT_TRUE(LoadCatalogue(CompiledWithTitle("long", kLongTitle), texts_));
  EXPECT_EQ(texts_.Text(TextId::kTitle), "Поиск маршрута в графе");
  EXPECT_EQ(texts_.Text(TextId::kExitKey), "Exit");
  ASSERT_TRUE(LoadCatalogue(CompiledWithTitle("fits", std::string(60, 'W')), texts_));
  EXPECT_EQ(texts_.Text(TextId::kTitle), std::string(60, 'W'));
}

// LANGUAGE is a list text by text: a text German lacks comes from English,
// and one neither has stays Russian; so does one whose German is too wide.
TEST_F(LanguageChoice, EachTextFromTheFirstCatalogueThatHasIt) {
  const std::string lacking = Compiled("de-lacking", "de", "Suchergebnis:", "");
  const std::string tooWide = Compiled("de-wide", "de", "Routensuche in einem Graphen", kLongTitle);
  const std::string english = LOCALE_DIR "/en/LC_MESSAGES/graphroute.mo";
  ASSERT_TRUE(LoadCatalogues({lacking, english}, texts_));
  EXPECT_EQ(texts_.Text(TextId::kReportTitle), "Search result:");
  EXPECT_EQ(texts_.Text(TextId::kRouteFound), "Route von Knoten %d nach %d, Länge %d:");
  ASSERT_TRUE(LoadCatalogues({lacking}, texts_));
  EXPECT_EQ(texts_.Text(TextId::kReportTitle), "Результат поиска :");
  EXPECT_EQ(texts_.Text(TextId::kExitKey), "Schließen");
  ASSERT_TRUE(LoadCatalogues({tooWide, english}, texts_));
  EXPECT_EQ(texts_.Text(TextId::kTitle), "Route search in a graph");
  ASSERT_TRUE(
      LoadCatalogues({Scratch() + "/none.mo", lacking}, texts_));  // a missing file passed over
  EXPECT_EQ(texts_.Text(TextId::kExitKey), "Schließen");
  EXPECT_FALSE(LoadCatalogues({Scratch() + "/none.mo"}, texts_));
}

// The build's check names every fault with its line, the text, where it
// stands and what is wrong, in one run, and counts the texts; the shipped
// catalogues pass it.
TEST_F(LanguageChoice, BuildCheckNamesEveryFaultWithItsLine) {
  std::string po = ReadWholeFile(PO_DIR "/de.po");
  const auto replace = [&](const std::string& old, const std::string& now) {
    const std::size_t at = po.find("msgstr \"" + old + "\"");
    ASSERT_NE(at, std::string::npos) << old;
    po.replace(at, old.size() + 9, "msgstr \"" + now + "\"");
  };
  replace("Routensuche in einem Graphen", kLongTitle);
  replace("Suchergebnis:",
          "Such\xE8\xB7\xAF"
          "ergebnis:");                 // a wide character
  replace("Nummer", "Nummer\xCC\x81");  // a combining accent
  replace("Schreibfehler", "");         // untranslated
  replace("Namen: --vertices",
          "Namen \u2192 --vertices");  // one column on the screen, but not in the picture's font
  const std::size_t fuzzy = po.find("#. Where: the endpoints' box, first question");
  po.insert(fuzzy, "#, fuzzy\n");
  const std::string path = Scratch() + "/faults.po";
  std::ofstream(path) << po;
  const auto lineOf = [&](const std::string& text) {
    const std::size_t at = po.find("msgstr \"" + text);
    return std::to_string(1 + std::count(po.begin(), po.begin() + static_cast<long>(at), '\n'));
  };
  const PlainRun refused =
      RunWith(CATALOGUE_CHECK, Stream::kNull, Stream::kPipe, {path, "po/de.po"});
  EXPECT_EQ(refused.end.exitCode, 1);
  const std::string expected[] = {
      "po/de.po:" + lineOf(kLongTitle) + ": \"" + kLongTitle +
          "\" (the title box on the first screen): too wide for its box by 8 columns (at most "
          "67)\n",
      "po/de.po:" + lineOf("Nummer\xCC") +
          ": \"Nummer\xCC\x81\" (the neighbour box's right column "
          "heading): the character U+0301",
      "po/de.po:" + lineOf("Such") +
          ": \"Such\xE8\xB7\xAF"
          "ergebnis:\" (the search report's frame, its title): the character "
          "U+8DEF '\xE8\xB7\xAF' takes two columns",
      "po/de.po:" + lineOf("Namen \u2192") +
          ": \"Namen \u2192 --vertices\" (the picture's bottom-left corner, when names are left "
          "out): the character U+2192 '\u2192' is not in the picture's font",
      "po/de.po: 4 faults",
  };
  std::size_t from = 0;
  for (const std::string& line : expected) {
    const std::size_t at = refused.errors.find(line, from);
    EXPECT_NE(at, std::string::npos) << line << "\nin\n" << refused.errors;
    if (at != std::string::npos) from = at;  // in the file's order
  }
  EXPECT_EQ(refused.output, "po/de.po: 69 translated, 1 fuzzy, 1 untranslated\n");
  for (const char* language : {"de", "en", "es", "fr", "uk"}) {
    const std::string name = std::string("po/") + language + ".po";
    const PlainRun passed = RunWith(CATALOGUE_CHECK, Stream::kNull, Stream::kPipe,
                                    {std::string(PO_DIR "/") + language + ".po", name});
    EXPECT_EQ(passed.end.exitCode, 0) << passed.errors;
    EXPECT_EQ(passed.errors, "");
    // English carries the page's texts as well, so only the counts left over are the same.
    EXPECT_TRUE(passed.output.starts_with(name + ": ") &&
                passed.output.ends_with(" translated, 0 fuzzy, 0 untranslated\n"))
        << passed.output;
  }
}

// Each text's room in the template's notes is the room its box gives it.
TEST_F(LanguageChoice, TemplateNotesGiveEachTextItsRoom) {
  const std::string pot = ReadWholeFile(PO_DIR "/graphroute.pot");
  for (int id = 0; id < kTextCount; ++id) {
    const auto text = static_cast<TextId>(id);
    std::string msgid(kRussianTexts[id].substr(0, kRussianTexts[id].find('\n')));
    const std::size_t at = pot.find("\"" + msgid);
    ASSERT_NE(at, std::string::npos) << msgid;
    const std::size_t notes = pot.rfind("\n\n", at);
    const std::string before = pot.substr(notes, at - notes);
    EXPECT_NE(before.find("#. Where: " + std::string(TextPlace(text))), std::string::npos)
        << before;
    const int room = TextRoom(texts_, text);
    if (room < kScreenColumns)
      EXPECT_NE(before.find("room: " + std::to_string(room) + " columns"), std::string::npos)
          << before;
    else
      EXPECT_EQ(before.find("room:"), std::string::npos) << before;
  }
}

}  // namespace
