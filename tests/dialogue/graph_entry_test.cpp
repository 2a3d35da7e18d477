// The graph entry: which vertex counts the prompt takes, and which typed
// neighbours end up in the graph.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_scripts.h"
#include "support/golden.h"
#include "support/screen_text.h"

namespace {

// The vertex whose neighbour box is on screen, 0 when none is.
int ShownVertex(const Screen& screen) {
  const std::string head = RowText(screen, 12, 24, 35);  // "│ nnn-ая вер"
  if (head.find("-ая") == std::string::npos) return 0;
  return std::stoi(RowText(screen, 12, 26, 28));
}

struct CountCase {
  const char* line;
  int accepted;  // 0: the prompt is drawn again and waits
};

// Unformatted: a case a line, each with its reason.
// clang-format off
const CountCase kCounts[] = {
    {"0", 0},
    {"-1", 0},
    {"256", 0},
    {"2147483647", 0},  // in range for the read, far out for the prompt
    {"-2147483648", 0},
    {"1", 1},
    {"255", 255},
    {"$FF", 255},
    {"0 5", 5},  // 0 refused, 5 taken from the same line without new typing
    {"   7   ", 7},
};
// clang-format on

TEST(GraphEntry, VertexCountPrompt) {
  for (const CountCase& c : kCounts) {
    SCOPED_TRACE(c.line);
    const DialogueRun run = RunKeys(kToCount + c.line + "<Enter>");
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.state->vertexCount, c.accepted);
    EXPECT_TRUE(MatchesGolden(
        run.screen, c.accepted == 0 ? "dialogue/count_prompt" : "dialogue/instruction_box"));
  }
}

struct ListCase {
  const char* name;
  std::string countLine;
  std::string lists;  // typed after the instruction box's key
  std::string edges;
  int waitingAt;  // the vertex whose box waits for a new line when the keys run out
};

const ListCase kLists[] = {
    // vertex 2 of 4, after an empty list for vertex 1
    {"own number", "4", "0<Enter>2 0<Enter>", "", 3},
    {"lower number", "4", "0<Enter>1 0<Enter>", "", 3},
    {"above the count", "4", "0<Enter>5 0<Enter>", "", 3},
    {"negative", "4", "0<Enter>-3 0<Enter>", "", 3},
    {"above 255, 3 in its low byte", "4", "0<Enter>259 0<Enter>", "", 3},
    {"duplicate", "4", "0<Enter>3 3 0<Enter>", "2-3", 3},
    {"one per line", "4", "0<Enter>4<Enter>3<Enter>0<Enter>", "2-3 2-4", 3},
    {"signs and hex", "4", "+3 $2 0<Enter>", "1-2 1-3", 2},
    {"2 3 0 at vertex 1", "3", "2 3 0<Enter>", "1-2 1-3", 2},
    {"empty lines passed over", "3", "<Enter><Enter>2<Enter><Enter>0<Enter>", "1-2", 2},
    {"long number ignored", "3", "12345678 0<Enter>", "", 2},
    // the instruction box takes a key press; the rest of the count line feeds vertex 1
    {"4 2 0 on the count line", "4 2 0", "", "1-2", 2},
    {"list goes on after ignored numbers", "3", "1 9 3 0<Enter>", "1-3", 2},
};

TEST(GraphEntry, NeighbourLists) {
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.name);
    const DialogueRun run = RunKeys(ToNeighbours(c.countLine) + c.lists);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(EdgeList(run.state->inputGraph), c.edges);
    EXPECT_EQ(ShownVertex(run.screen), c.waitingAt);
    EXPECT_EQ(RowText(run.screen, 13, 50, 56), "       ") << "the field is blank again";
  }
}

TEST(GraphEntry, LastListLeadsToTheStartPrompt) {
  const DialogueRun run = RunKeys(kToStart);
  EXPECT_EQ(run.state->vertexCount, 3);
  EXPECT_EQ(EdgeList(run.state->inputGraph), "1-2 2-3");
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/start_prompt"));
}

TEST(GraphEntry, OneVertexShowsNoNeighbourBox) {
  const DialogueRun run = RunKeys(ToNeighbours("1") + kPicture);
  EXPECT_EQ(run.state->vertexCount, 1);
  EXPECT_EQ(EdgeList(run.state->inputGraph), "");
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/start_prompt"));
}

TEST(GraphEntry, FullGraphOn255Vertices) {
  // Every vertex names all higher ones: the last row and the top bit of the set are used.
  std::string lists;
  for (int i = 1; i < 255; ++i) {
    std::string line;
    for (int j = i + 1; j <= 255; ++j) {
      if (line.size() + 4 > 120) {
        lists += line + "<Enter>";
        line.clear();
      }
      line += std::to_string(j) + " ";
    }
    lists += line + "0<Enter>";
  }
  const DialogueRun run = RunKeys(ToNeighbours("255") + lists);
  int edges = 0;
  for (int u = 1; u <= 255; ++u)
    for (int v = 1; v <= 255; ++v)
      edges +=
          HasNeighbour(run.state->inputGraph, static_cast<uint8_t>(u), static_cast<uint8_t>(v));
  EXPECT_EQ(edges, 255 * 254);
  EXPECT_TRUE(HasNeighbour(run.state->inputGraph, 255, 254));
  EXPECT_FALSE(HasNeighbour(run.state->inputGraph, 255, 255));
}

}  // namespace
