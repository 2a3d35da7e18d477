// Every stage of the dialogue as a whole screen: boxes, colours, windows and the
// cursor where the next echo goes.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_scripts.h"
#include "support/golden.h"

namespace {

const StageCase kStages[] = {
    {"dialogue/title_first_gate", ""},
    {"dialogue/count_prompt", kToCount},
    {"dialogue/instruction_box", kToCount + "3<Enter>"},
    {"dialogue/neighbour_box_1", ToNeighbours("3") + "2"},  // "2" typed, not yet entered
    {"dialogue/neighbour_box_123", ToNeighbours("200") + ZeroListsUpTo(123)},
    // Empty lines move the echo down; from the window's bottom row the box scrolls.
    {"dialogue/neighbour_scrolled", ToNeighbours("3") + "<Enter><Enter><Enter>2<Enter>"},
    // The echo runs over the right border; the six blanks after it clear only the field.
    {"dialogue/neighbour_long_number", ToNeighbours("3") + "12345678<Enter>"},
    {"dialogue/start_prompt", kToStart},
    {"dialogue/end_prompt", kToStart + "1<Enter>"},
    // The picture prompts: over a cleared screen, then below the search report.
    {"dialogue/graph_picture_prompt", ToNeighbours("3") + "2 0<Enter>3 0<Enter>"},
    {"dialogue/route_picture_prompt", kToStart + "1<Enter>3<Enter>"},
    {"dialogue/continue_gate", kToStart + "1<Enter>3<Enter>" + kPicture},
};

TEST(DialogueScreens, EachStageAsGolden) {
  ExpectStagesAsGolden(kStages);
}

TEST(DialogueScreens, EscAtFirstGateLeavesTheScreenAsItWas) {
  const ScriptRun run = RunKeys("<Esc>");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.stopLine, "");
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/title_first_gate"));
}

}  // namespace
