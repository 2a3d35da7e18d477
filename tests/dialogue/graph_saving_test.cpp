// --save-graphs in the dialogue: each graph entered lands in the folder as
// the next free graph-NNN.txt, in the typed format, and reads back as the
// graph typed; a folder that cannot take it is one notice, and the dialogue
// goes on exactly as without saving.
#include "dialogue/graph_saving.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../graph/graph_fixtures.h"
#include "dialogue/dialogue_scripts.h"
#include "dialogue/dialogue_texts.h"
#include "graph/files/graph_file.h"
#include "platform/console/screen_dump.h"
#include "support/golden.h"
#include "support/scratch_files.h"

namespace {

// The worked triangle with a dead end: 1-2, 1-3, 2-3, 2-4, typed with the
// numbers the prompts pass over (1 at vertex 2, 9 past the count, 3 twice),
// through a whole pass from 1 to 4, pictures skipped.
const std::string kTriangleEntry = ToNeighbours("4") + "2 3 3 0<Enter>1 3 9 4 0<Enter>0<Enter>";
const std::string kTrianglePass = kTriangleEntry + kPicture + "1<Enter>4<Enter>" + kPicture;
const std::string kTriangleText =
    "# graphroute: the graph entered in pass 1 of the dialogue, 4 vertices and 4 edges\n"
    "4\n2 3 0\n3 4 0\n0\n";

// The example pass: 1-2, 2-3.
const std::string kExamplePass = kToStart + "1<Enter>3<Enter>" + kPicture;

class GraphSavingTest : public ::testing::Test {
 protected:
  // A whole run with a saving of its own into `folder` (null: none).
  static ScriptRun RunSaving(const char* folder, const std::string& keys) {
    GraphSaving saving(folder);
    return RunSaving(saving, keys);
  }
  static ScriptRun RunSaving(GraphSaving& saving, const std::string& keys) {
    return RunScript(
        [&saving](TextConsole& console, GraphicsScreen& graphics) {
          RunDialogue(console, graphics, RussianTexts(), DialogueSetup{&saving});
        },
        keys);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The file read back as a graph file, as `graphroute FILE` reads it.
  static ::testing::AssertionResult ReadsAs(const std::string& path, int vertexCount,
                                            const Edges& edges) {
    GraphFile file{};
    std::string message;
    if (!ReadGraphFile(path, ReadWholeFile(path), file, message))
      return ::testing::AssertionFailure() << message;
    if (file.vertexCount != vertexCount)
      return ::testing::AssertionFailure() << "vertex count " << int{file.vertexCount};
    const Graph expected = MakeGraph(edges);
    if (EdgeList(file.graph) != EdgeList(expected))
      return ::testing::AssertionFailure() << EdgeList(file.graph) << " for " << EdgeList(expected);
    return ::testing::AssertionSuccess();
  }
  ScratchFolder scratch_{"graphroute-saving"};
  const std::string dir_ = scratch_.Path();
};

TEST_F(GraphSavingTest, AWholePassLeavesTheGraphTyped) {
  const ScriptRun run = RunSaving(dir_.c_str(), kTrianglePass);
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
  EXPECT_TRUE(run.notSaved.empty());
  ASSERT_EQ(Names(), std::vector<std::string>{"graph-001.txt"});
  EXPECT_EQ(ReadWholeFile(Path("graph-001.txt")), kTriangleText);
  EXPECT_TRUE(ReadsAs(Path("graph-001.txt"), 4, {{1, 2}, {1, 3}, {2, 3}, {2, 4}}));
}

// Written as the entry ends: the pass need not go on to the route.
TEST_F(GraphSavingTest, KeptAsSoonAsTheEntryEnds) {
  const ScriptRun run = RunSaving(dir_.c_str(), kTriangleEntry);
  EXPECT_FALSE(run.ended);
  EXPECT_EQ(ReadWholeFile(Path("graph-001.txt")), kTriangleText);
}

// A second pass is the next number; one vertex alone is its count and nothing more.
TEST_F(GraphSavingTest, EachPassTheNextNumber) {
  // A folder given with its slash.
  const ScriptRun run =
      RunSaving((dir_ + "/").c_str(), kExamplePass + ToNeighbours("1") + kPicture +
                                          "1<Enter>1<Enter>" + kPicture + kTrianglePass);
  EXPECT_TRUE(MatchesGolden(run.screen, "dialogue/continue_gate"));
  ASSERT_EQ(Names(), (std::vector<std::string>{"graph-001.txt", "graph-002.txt", "graph-003.txt"}));
  EXPECT_TRUE(ReadsAs(Path("graph-001.txt"), 3, {{1, 2}, {2, 3}}));
  EXPECT_EQ(ReadWholeFile(Path("graph-002.txt")),
            "# graphroute: the graph entered in pass 2 of the dialogue, 1 vertices and 0 edges\n"
            "1\n");
  EXPECT_TRUE(ReadsAs(Path("graph-002.txt"), 1, {}));
  EXPECT_TRUE(ReadsAs(Path("graph-003.txt"), 4, {{1, 2}, {1, 3}, {2, 3}, {2, 4}}));
}

// Names already taken, by an earlier run or anything else, are passed over and left alone.
TEST_F(GraphSavingTest, NeverOverAnExistingFile) {
  std::ofstream(Path("graph-001.txt")) << "kept\n";
  ASSERT_EQ(mkdir(Path("graph-002.txt").c_str(), 0755), 0);
  std::filesystem::create_symlink(Path("graph-001.txt"), Path("graph-003.txt"));
  const ScriptRun run = RunSaving(dir_.c_str(), kTrianglePass);
  EXPECT_TRUE(run.notSaved.empty());
  EXPECT_EQ(ReadWholeFile(Path("graph-001.txt")), "kept\n");
  EXPECT_EQ(ReadWholeFile(Path("graph-004.txt")), kTriangleText);
  EXPECT_EQ(Names().size(), 4u);
}

// A folder that is not there or cannot be written: one notice a pass, the
// same name tried again, and the screens exactly those of a run without saving.
TEST_F(GraphSavingTest, AFolderThatCannotTakeItIsANoticeAndTheDialogueGoesOn) {
  const std::string keys = kExamplePass + kTrianglePass;
  const ScriptRun plain = RunKeys(keys);

  struct Case {
    std::string folder;
    int error;
    std::string shown;  // the folder as the notice's path has it
  };
  std::vector<Case> cases = {{dir_ + "/missing", ENOENT, dir_ + "/missing"},
                             {dir_ + "/missing/", ENOENT, dir_ + "/missing"},  // its own slash
                             {dir_ + "/a-file", ENOTDIR, dir_ + "/a-file"}};
  std::ofstream(dir_ + "/a-file") << "not a folder\n";
  ASSERT_EQ(mkdir((dir_ + "/locked").c_str(), 0555), 0);
  if (access((dir_ + "/locked").c_str(), W_OK) != 0)  // root writes anywhere
    cases.push_back({dir_ + "/locked", EACCES, dir_ + "/locked"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const ScriptRun run = RunSaving(c.folder.c_str(), keys);
    const std::string notice =
        "Граф не сохранён: " + c.shown + "/graph-001.txt: " + std::to_string(c.error);
    EXPECT_EQ(run.notSaved, (std::vector<std::string>{notice, notice}));
    EXPECT_EQ(DumpScreen(run.screen), DumpScreen(plain.screen));
    EXPECT_EQ(run.pictures.size(), plain.pictures.size());
  }
}

// Runs in one process (tests, the page's restarts) each keep their own
// saving: a run without one writes nothing, and a new one counts its passes
// from 1 again, passing over the names an earlier run took.
TEST_F(GraphSavingTest, TwoRunsInOneProcessNeverShareTheirSaving) {
  GraphSaving first(dir_.c_str());
  ASSERT_TRUE(RunSaving(first, kExamplePass).notSaved.empty());
  RunKeys(kTrianglePass);
  EXPECT_EQ(Names(), std::vector<std::string>{"graph-001.txt"});
  GraphSaving second(dir_.c_str());
  ASSERT_TRUE(RunSaving(second, kTrianglePass).notSaved.empty());
  EXPECT_EQ(ReadWholeFile(Path("graph-002.txt")), kTriangleText);  // its own pass 1
  ASSERT_TRUE(RunSaving(first, kTrianglePass).notSaved.empty());
  EXPECT_EQ(ReadWholeFile(Path("graph-003.txt")),
            "# graphroute: the graph entered in pass 2 of the dialogue, 4 vertices and 4 edges\n"
            "4\n2 3 0\n3 4 0\n0\n");
}

// A temporary an earlier run left of a graph name goes with the first save;
// one of another name, or one a write still holds, stays.
TEST_F(GraphSavingTest, EarlierTemporariesOfGraphNamesGo) {
  for (const char* name : {"graph-001.txt.graphroute-Stale1", "graph-0417.txt.graphroute-Stale2",
                           "graph-001.txt.graphroute-Held01", "notes.txt.graphroute-Other1"})
    std::ofstream(Path(name)) << "earlier\n";
  const int held = open(Path("graph-001.txt.graphroute-Held01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const ScriptRun run = RunSaving(dir_.c_str(), kTrianglePass);
  close(held);
  EXPECT_TRUE(run.notSaved.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"graph-001.txt", "graph-001.txt.graphroute-Held01",
                                               "notes.txt.graphroute-Other1"}));
}

// Every name taken: the notice names the last one tried, never an empty path.
TEST_F(GraphSavingTest, EveryNameTakenNamesTheLast) {
  std::ofstream(Path("graph-001.txt")) << "kept\n";
  std::ofstream(Path("graph-002.txt")) << "kept\n";
  GraphSaving saving(dir_.c_str(), 2);
  const ScriptRun run = RunSaving(saving, kExamplePass);
  EXPECT_EQ(run.notSaved, std::vector<std::string>{"Граф не сохранён: " + Path("graph-002.txt") +
                                                   ": " + std::to_string(EEXIST)});
  EXPECT_EQ(ReadWholeFile(Path("graph-002.txt")), "kept\n");
}

}  // namespace
