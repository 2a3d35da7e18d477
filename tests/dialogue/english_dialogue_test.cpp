// The dialogue in English, from the catalogue the build compiles from
// po/en.po: every screen of the example pass as a golden, no Cyrillic letter
// anywhere in a whole pass, and the Russian of any text a catalogue lacks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line/language_choice.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue_scripts.h"
#include "platform/console/cp866.h"
#include "support/golden.h"

namespace {

// LANGUAGE=en, and the catalogues the build made.
const char* EnglishEnvironment(const char* name) {
  const std::string_view asked = name;
  if (asked == "LANGUAGE") return "en";
  if (asked == "GRAPHROUTE_LOCALEDIR") return LOCALE_DIR;
  return nullptr;
}

class EnglishDialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ChooseLanguage(nullptr, EnglishEnvironment, english_), std::nullopt);
    ASSERT_TRUE(english_.IsTranslated(TextId::kTitle));
  }
  DialogueTexts english_;
};

// The example graph with no edges: the route from 1 to 3 is not found.
const std::string kToStartApart = ToNeighbours("3") + "0<Enter>0<Enter>" + kPicture;

const StageCase kEnglishStages[] = {
    {"english/title_first_gate", ""},
    {"english/count_prompt", kToCount},
    {"english/instruction_box", kToCount + "3<Enter>"},
    {"english/neighbour_box_1", ToNeighbours("3") + "2"},
    {"english/neighbour_box_123", ToNeighbours("200") + ZeroListsUpTo(123)},
    {"english/graph_picture_prompt", ToNeighbours("3") + "2 0<Enter>3 0<Enter>"},
    {"english/start_prompt", kToStart},
    {"english/end_prompt", kToStart + "1<Enter>"},
    // The reports, each with the route picture's prompt below it.
    {"english/route_found", kToStart + "1<Enter>3<Enter>"},
    {"english/route_not_found", kToStartApart + "1<Enter>3<Enter>"},
    {"english/continue_gate", kToStart + "1<Enter>3<Enter>" + kPicture},
};

TEST_F(EnglishDialogue, EachStageAsGolden) {
  ExpectStagesAsGolden(kEnglishStages, english_);
}

// The Cyrillic letters of any cell, as their glyphs; "" when there are none.
std::string CyrillicOn(const Screen& screen) {
  std::string found;
  for (const auto& row : screen.cells)
    for (const Cell& cell : row) {
      const char32_t glyph = cell.glyph;
      if (glyph >= 0x400 && glyph <= 0x4FF) AppendUtf8(found, glyph);
    }
  return found;
}

// Every key of `script` as its own step: "<Enter>" or one character.
std::vector<std::string> Keys(const std::string& script) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < script.size();) {
    const std::size_t length = script[i] == '<' ? script.find('>', i) + 1 - i : 1;
    keys.push_back(script.substr(i, length));
    i += length;
  }
  return keys;
}

// Two passes, the route found in the first and not in the second, the route
// pictures drawn (their prompts below the reports), then Esc at the gate:
// after every single key, not one Cyrillic letter.
const std::string kTwoPasses = kToStart + "1<Enter>3<Enter><Enter>x<Enter>" +
                               kToStartApart.substr(kToCount.size()) +
                               "1<Enter>3<Enter><Enter>x<Esc>";

TEST_F(EnglishDialogue, NoCyrillicLetterOnAnyScreenOfTwoPasses) {
  std::string typed;
  for (const std::string& key : Keys(kTwoPasses)) {
    typed += key;
    SCOPED_TRACE(typed);
    const ScriptRun run = RunKeys(typed, english_);
    EXPECT_EQ(CyrillicOn(run.screen), "");
  }
  const ScriptRun whole = RunKeys(kTwoPasses, english_);
  EXPECT_TRUE(whole.ended);
  EXPECT_EQ(whole.exitCode, 0);
}

// The same keys in Russian do show Cyrillic, so the check above can fail.
TEST(RussianDialogue, TheCyrillicCheckSeesRussian) {
  EXPECT_NE(CyrillicOn(RunKeys("").screen), "");
  EXPECT_NE(CyrillicOn(RunKeys(kToStartApart + "1<Enter>3<Enter>").screen), "");
}

// Two runs in one process, each with its own catalogue, as tests and the
// page's restarts have them: the English run before and after a Russian one
// speaks English, the Russian run between speaks Russian, and choosing a
// language for one run leaves the other's texts as they were.
TEST(TwoRuns, EachSpeaksItsOwnCatalogue) {
  DialogueTexts english;
  ASSERT_EQ(ChooseLanguage(nullptr, EnglishEnvironment, english), std::nullopt);
  DialogueTexts russian;
  const std::string keys = kToStart + "1<Enter>3<Enter>";
  EXPECT_TRUE(MatchesGolden(RunKeys(keys, english).screen, "english/route_found"));
  EXPECT_TRUE(MatchesGolden(RunKeys(keys, russian).screen, "dialogue/route_picture_prompt"));
  EXPECT_TRUE(MatchesGolden(RunKeys(keys, english).screen, "english/route_found"));
  ASSERT_EQ(ChooseLanguage("ru", EnglishEnvironment, russian), std::nullopt);
  EXPECT_TRUE(english.IsTranslated(TextId::kRouteFound));
  EXPECT_EQ(CyrillicOn(RunKeys(kTwoPasses, english).screen), "");
}

// A catalogue that lacks texts leaves them Russian, byte for byte: with only
// the gate words in English, the first screen is the Russian one but for them.
TEST(PartialCatalogue, MissingTextsStayRussian) {
  const Screen russian = RunKeys("").screen;
  DialogueTexts partial;
  ASSERT_TRUE(partial.SetTranslation(TextId::kExitKey, "Exit"));
  ASSERT_TRUE(partial.SetTranslation(TextId::kEnterKey, "Enter"));
  const Screen mixed = RunKeys("", partial).screen;
  int changedRows = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    bool same = true;
    for (int column = 0; column < kScreenColumns; ++column)
      same = same && russian.cells[row][column] == mixed.cells[row][column];
    changedRows += same ? 0 : 1;
    if (row < 18) {
      EXPECT_TRUE(same) << "row " << row + 1;  // the title, untouched
    }
  }
  EXPECT_EQ(changedRows, 3);  // the gate's three lines
  EXPECT_TRUE(MatchesGolden(RunKeys("").screen, "dialogue/title_first_gate"));
}

}  // namespace
