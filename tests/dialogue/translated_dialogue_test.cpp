// The dialogue in each language shipped beside English, from the catalogues
// the build compiles from po/: every screen of the example pass as a golden,
// each checked by eye when it was made, every text of the program translated,
// and each language's own letters on its screens.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "command_line/language_choice.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue_scripts.h"
#include "support/golden.h"
#include "support/screen_text.h"

namespace {

struct Language {
  const char* name;
  std::vector<std::string> letters;  // some of its own, each on a screen of the pass
};

const Language kLanguages[] = {
    {"de", {"ü", "ß", "ä"}},
    {"fr", {"é", "à", "ç", "’"}},
    {"es", {"é", "ú"}},
    {"uk", {"і", "ї", "є", "’"}},
};

std::string asked;  // the LANGUAGE the lookup gives

const char* Environment(const char* name) {
  const std::string_view wanted = name;
  if (wanted == "LANGUAGE") return asked.c_str();
  if (wanted == "GRAPHROUTE_LOCALEDIR") return LOCALE_DIR;
  return nullptr;
}

class TranslatedDialogue : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    asked = GetParam().name;
    ASSERT_EQ(ChooseLanguage(nullptr, Environment, texts_), std::nullopt);
  }
  DialogueTexts texts_;
  std::string Golden(const char* stage) const {
    return std::string("languages/") + GetParam().name + "/" + stage;
  }
};

const std::string kToStartApart = ToNeighbours("3") + "0<Enter>0<Enter>" + kPicture;

TEST_P(TranslatedDialogue, EachStageAsGolden) {
  const StageCase stages[] = {
      {"title_first_gate", ""},
      {"count_prompt", kToCount},
      {"instruction_box", kToCount + "3<Enter>"},
      {"neighbour_box_123", ToNeighbours("200") + ZeroListsUpTo(123)},
      {"graph_picture_prompt", ToNeighbours("3") + "2 0<Enter>3 0<Enter>"},
      {"start_prompt", kToStart},
      {"end_prompt", kToStart + "1<Enter>"},
      {"route_found", kToStart + "1<Enter>3<Enter>"},
      {"route_not_found", kToStartApart + "1<Enter>3<Enter>"},
      {"continue_gate", kToStart + "1<Enter>3<Enter>" + kPicture},
  };
  std::vector<std::string> names;
  for (const StageCase& stage : stages) names.push_back(Golden(stage.golden));
  std::vector<StageCase> cases;
  for (std::size_t i = 0; i < std::size(stages); ++i)
    cases.push_back({names[i].c_str(), stages[i].keys});
  ExpectStagesAsGolden(cases, texts_);
}

// The catalogue has every text, and none falls back to Russian for want of
// room on the screen.
TEST_P(TranslatedDialogue, EveryTextIsTranslated) {
  for (int id = 0; id < kTextCount; ++id)
    EXPECT_TRUE(texts_.IsTranslated(static_cast<TextId>(id))) << kRussianTexts[id];
}

TEST_P(TranslatedDialogue, ItsLettersStandOnItsScreens) {
  std::string shown;
  for (const std::string& keys :
       {std::string(), kToCount + "3<Enter>", ToNeighbours("3") + "2", kToStart + "1<Enter>",
        kToStart + "1<Enter>3<Enter>", kToStartApart + "1<Enter>3<Enter>",
        kToStart + "1<Enter>3<Enter>" + kPicture}) {
    const Screen screen = RunKeys(keys, texts_).screen;
    for (int row = 1; row <= kScreenRows; ++row) shown += TrimmedRow(screen, row) + "\n";
  }
  for (const std::string& letter : GetParam().letters)
    EXPECT_NE(shown.find(letter), std::string::npos) << letter << " in\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedDialogue, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
