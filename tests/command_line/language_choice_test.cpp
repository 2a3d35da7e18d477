// Which language the dialogue speaks, from --language and the environment,
// and what becomes of a catalogue whose texts would not fit the screen.
#include "command_line/language_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/console/message_catalogue.h"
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
  void TearDown() override { DropAllTranslations(); }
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
      {{{"LANGUAGE", "de:en_AU"}}, nullptr, "Route search in a graph"},
      {{{"LANG", "en_US.UTF-8"}}, nullptr, "Route search in a graph"},
      {{{"LANG", "de_DE.UTF-8"}}, nullptr, "Поиск маршрута в графе"},  // no German catalogue
      {{{"LANG", "C"}}, nullptr, "Поиск маршрута в графе"},
      {{}, nullptr, "Поиск маршрута в графе"},
      {{{"LANGUAGE", "en"}}, "ru", "Поиск маршрута в графе"},
      {{{"LANG", "ru_RU.UTF-8"}}, "en", "Route search in a graph"},
  };
  for (const auto& c : cases) {
    environment = c.set;
    environment["GRAPHROUTE_LOCALEDIR"] = LOCALE_DIR;
    SCOPED_TRACE(testing::PrintToString(c.set) + (c.option ? c.option : ""));
    EXPECT_EQ(ChooseLanguage(c.option, Lookup), std::nullopt);
    EXPECT_EQ(NoticeText(TextId::kTitle), c.title);
  }
  // Where the override points, there are no catalogues at all.
  environment = {{"LANGUAGE", "en"}, {"GRAPHROUTE_LOCALEDIR", "/nonexistent"}};
  EXPECT_EQ(ChooseLanguage(nullptr, Lookup), std::nullopt);
  EXPECT_EQ(NoticeText(TextId::kTitle), "Поиск маршрута в графе");
}

TEST_F(LanguageChoice, AskedForLanguageWithoutCatalogueIsAnError) {
  for (const char* option : {"de", "../en", "en/../en", ""}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(ChooseLanguage(option, Lookup), 2);
    EXPECT_FALSE(IsTranslated(TextId::kTitle));
  }
}

std::string Scratch() {
  static const ScratchFolder folder("graphroute-language");  // removed when the tests end
  return folder.Path();
}

// po/en.po with its title's translation replaced, compiled by msgfmt.
std::string CompiledWithTitle(const std::string& name, const std::string& title) {
  std::string po = ReadWholeFile(PO_DIR "/en.po");
  const std::string old = "msgstr \"Route search in a graph\"";
  po.replace(po.find(old), old.size(), "msgstr \"" + title + "\"");
  const std::string poPath = Scratch() + "/" + name + ".po";
  std::ofstream(poPath) << po;
  const std::string moPath = Scratch() + "/" + name + ".mo";
  EXPECT_EQ(std::system(("msgfmt -o '" + moPath + "' '" + poPath + "'").c_str()), 0);
  return moPath;
}

const std::string kLongTitle(75, 'W');

// A translation that would push its box off the screen keeps that text
// Russian, and only that one.
TEST_F(LanguageChoice, TextTooWideForTheScreenStaysRussian) {
  ASSERT_TRUE(LoadCatalogue(CompiledWithTitle("long", kLongTitle)));
  EXPECT_EQ(NoticeText(TextId::kTitle), "Поиск маршрута в графе");
  EXPECT_EQ(NoticeText(TextId::kExitKey), "Exit");
  ASSERT_TRUE(LoadCatalogue(CompiledWithTitle("fits", std::string(60, 'W'))));
  EXPECT_EQ(NoticeText(TextId::kTitle), std::string(60, 'W'));
}

// The build's check names the text that does not fit and fails; the shipped
// catalogue passes it.
TEST_F(LanguageChoice, BuildCheckNamesTheTextThatDoesNotFit) {
  const PlainRun refused = RunWith(CATALOGUE_CHECK, Stream::kNull, Stream::kPipe,
                                   {CompiledWithTitle("check", kLongTitle), "po/xx.po"});
  EXPECT_EQ(refused.end.exitCode, 1);
  EXPECT_NE(refused.errors.find("po/xx.po: the translation \"" + kLongTitle +
                                "\" of \"Поиск маршрута в графе\" does not fit"),
            std::string::npos)
      << refused.errors;
  const PlainRun passed = RunWith(CATALOGUE_CHECK, Stream::kNull, Stream::kPipe,
                                  {LOCALE_DIR "/en/LC_MESSAGES/graphroute.mo", "po/en.po"});
  EXPECT_EQ(passed.end.exitCode, 0) << passed.errors;
  EXPECT_EQ(passed.errors, "");
}

}  // namespace
