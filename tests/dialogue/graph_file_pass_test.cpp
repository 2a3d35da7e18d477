// `graphroute FILE`: every pass's graph entry answered from the file as if
// typed after the key at the gate, to the same screen and graph as typing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "command_line/language_choice.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/graph_keys.h"
#include "dialogue_scripts.h"
#include "graph/files/graph_file.h"
#include "platform/console/screen_dump.h"
#include "platform/graphics/text_characters.h"
#include "support/golden.h"

namespace {

// The file for the passes of one test's runs.
class FilePasses {
 public:
  explicit FilePasses(const char* text) {
    std::string message;
    read_ = ReadGraphFile("g", text, file_, message);
    EXPECT_TRUE(read_) << message;
  }
  FilePasses(const FilePasses&) = delete;
  FilePasses& operator=(const FilePasses&) = delete;
  const GraphFile& file() const { return file_; }
  DialogueRun Run(const std::string& keys) const {
    return RunKeys(keys, RussianTexts(), DialogueSetup{.graphFile = &file_});
  }

 private:
  GraphFile file_{};
  bool read_ = false;
};

struct PassCase {
  const char* name;
  const char* file;
  const char* typed;  // what a person types after the gate for the same graph
};

const PassCase kPasses[] = {
    {"typed, the example pass", "# the example\n3\n2 0\n3 0\n", "3<Enter>x2 0<Enter>3 0<Enter>"},
    {"typed, lists on the count line", "4 2 0 0 4 0\n", "4 2 0 0 4 0<Enter>x"},
    {"typed, one vertex", "1", "1<Enter>x"},
    {"DOT", "graph {\n 1 -- {2 3}\n 3 -- 4\n}\n", "4<Enter>x2 3 0<Enter>0<Enter>4 0<Enter>"},
    {"DOT with names", "graph {\n run -- {intr kernel}\n kernel -- zombie\n}\n",
     "4<Enter>x2 3 0<Enter>0<Enter>4 0<Enter>"},
    {"an edge list from 0", "0 1\n0 2 {}\n2 3\n", "4<Enter>x2 3 0<Enter>0<Enter>4 0<Enter>"},
};

// The keys the program types for a file, which the graph file fuzzers also feed
// the graph entry: the instruction box's key comes right after the count line.
TEST(GraphFilePass, GraphKeysAddTheBoxKeyAfterTheCountLine) {
  const char* const kKeys[][2] = {
      {"3\n2 0\n3 0\n", "3\r\r2 0\r3 0\r"},
      {"1", "1\r\r"},
      {"graph { 2 -- 1 }", "2\r\r2 0\r"},
  };
  for (const auto& [text, keys] : kKeys) {
    SCOPED_TRACE(text);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile("g", text, file, message)) << message;
    EXPECT_EQ(GraphKeys(file), keys);
  }
  EXPECT_EQ(GraphKeys(GraphFile{}), "");
}

TEST(GraphFilePass, ReachesThePicturePromptAsTypingDoes) {
  for (const PassCase& c : kPasses) {
    SCOPED_TRACE(c.name);
    const DialogueRun typed = RunKeys(kToCount + c.typed);
    const Graph typedGraph = typed.state->inputGraph;
    const uint8_t typedCount = typed.state->vertexCount;

    const FilePasses passes(c.file);
    const DialogueRun fromFile =
        passes.Run(kToCount);  // the gate's key alone: the rest is the file
    ASSERT_FALSE(fromFile.ended);
    EXPECT_EQ(fromFile.keysLeft, 0u);
    EXPECT_EQ(DumpScreen(fromFile.screen), DumpScreen(typed.screen));
    EXPECT_TRUE(MatchesGolden(fromFile.screen, "dialogue/graph_picture_prompt"));
    EXPECT_EQ(fromFile.state->vertexCount, typedCount);
    EXPECT_EQ(std::memcmp(&fromFile.state->inputGraph, &typedGraph, sizeof typedGraph), 0)
        << EdgeList(fromFile.state->inputGraph) << " typed " << EdgeList(typedGraph);
  }
}

// The endpoints are typed by hand, and the next pass takes the file again.
TEST(GraphFilePass, EveryPassTakesTheFile) {
  const FilePasses passes("3\n2 0\n3 0\n");
  const DialogueRun first = passes.Run(kToCount + kPicture + "1<Enter>3<Enter>");
  ASSERT_FALSE(first.ended);
  EXPECT_TRUE(MatchesGolden(first.screen, "dialogue/route_picture_prompt"));
  EXPECT_EQ(EdgeList(first.state->routeGraph), "1-2 2-3");

  const DialogueRun second =
      passes.Run(kToCount + kPicture + "1<Enter>3<Enter>" + kPicture + "<Enter>");
  ASSERT_FALSE(second.ended);
  EXPECT_TRUE(MatchesGolden(second.screen, "dialogue/graph_picture_prompt"));
  EXPECT_EQ(EdgeList(second.state->inputGraph), "1-2 2-3");
  EXPECT_EQ(EdgeList(second.state->routeGraph), "");
}

// Keys typed after the gate's key wait behind the file, as if typed after it.
TEST(GraphFilePass, KeysTypedAheadComeAfterTheFile) {
  const FilePasses passes("3\n2 0\n3 0\n");
  const DialogueRun run = passes.Run(kToCount + kPicture + "3<Enter>");
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(run.state->startVertex, 3);
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/end_prompt"));
}

// A named file's pictures carry the names beside the discs, both of each pass;
// a file numbered 1..255 draws only the numbers, as a typed graph does.
TEST(GraphFilePass, PicturesOfANamedFileNameTheVertices) {
  const auto texts = [](const ShownPicture& picture) {
    std::string all;
    for (const PictureText& text : picture.texts) all += KeptText(text) + " ";
    return all;
  };
  {
    const FilePasses passes("graph { run -- intr -- \"Nizhny Novgorod\" }");
    const DialogueRun run = passes.Run(kToCount + "<Enter>x" + "1<Enter>3<Enter>" + "<Enter>x");
    ASSERT_EQ(run.pictures.size(), 2u);
    EXPECT_EQ(texts(run.pictures[0]), "1 2 3 run intr Nizhny Novgorod ")
        << "whole where there is room";
    EXPECT_EQ(texts(run.pictures[1]), "1 2 3 run intr Nizhny Novgorod ");
  }
  const FilePasses passes("graph { 1 -- 2 -- 3 }");
  const DialogueRun run = passes.Run(kToCount + "<Enter>x");
  ASSERT_EQ(run.pictures.size(), 1u);
  EXPECT_EQ(texts(run.pictures[0]), "1 2 3 ");
}

const char* EnglishCatalogue(const char* name) {
  const std::string_view wanted = name;
  if (wanted == "LANGUAGE") return "en";
  if (wanted == "GRAPHROUTE_LOCALEDIR") return LOCALE_DIR;
  return nullptr;
}

// Where names had to be left out, the picture's corner says where they are in
// the run's language: Russian by default, English from the shipped catalogue.
TEST(GraphFilePass, TheLeftOutNoticeSpeaksTheRunsLanguage) {
  std::string dot = "graph {";
  for (int v = 1; v < 255; ++v)
    dot += " \"Town " + std::to_string(v) + "\" -- \"Town " + std::to_string(v + 1) + "\";";
  const FilePasses passes((dot + " }").c_str());
  DialogueTexts english;
  ASSERT_EQ(ChooseLanguage(nullptr, EnglishCatalogue, english), std::nullopt);
  const struct {
    const DialogueTexts& texts;
    const char* notice;
    const char* other;
  } kRuns[] = {{RussianTexts(), "имена: --vertices", "names: --vertices"},
               {english, "names: --vertices", "имена: --vertices"}};
  for (const auto& c : kRuns) {
    SCOPED_TRACE(c.notice);
    const DialogueRun run =
        RunKeys(kToCount + "<Enter>x", c.texts, DialogueSetup{.graphFile = &passes.file()});
    ASSERT_EQ(run.pictures.size(), 1u);
    std::string texts;
    for (const PictureText& text : run.pictures[0].texts) texts += KeptText(text) + "|";
    EXPECT_NE(texts.find(std::string("|") + c.notice + "|"), std::string::npos) << texts;
    EXPECT_EQ(texts.find(c.other), std::string::npos);
  }
}

// Esc at the first gate quits before the file is typed at all.
TEST(GraphFilePass, EscAtTheGateStillQuits) {
  const FilePasses passes("3\n2 0\n3 0\n");
  const DialogueRun run = passes.Run("<Esc>");
  EXPECT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/title_first_gate"));
}

}  // namespace
