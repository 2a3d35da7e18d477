// The batch run as a whole process: the route, JSON, the failure, bad
// arguments and files, standard input, the two pictures, write errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../graph/graph_fixtures.h"
#include "../graph/reference_walk.h"
#include "dialogue/platform_wording.h"
#include "picture/walk_frame.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/png_image.h"
#include "support/golden_picture.h"
#include "support/jq_query.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"
#include "support/walk_frames.h"

namespace {

// The eight vertices of the JSON example, and the example pass of three.
constexpr char kEight[] = "8\n2 3 0\n4 0\n4 7 0\n6 0\n6 0\n7 8 0\n8 0\n";
// In the typed format the vertex count comes first, then one list for each vertex but the last,
// closed by 0. An edge stands in the list of its lower end only, so here 1-2 and 2-3 are the whole
// graph and vertex 3 has no list.
constexpr char kExample[] = "3\n2 0\n3 0\n";
// Vertex 2's list is a bare 0, which is how an empty list is written. The one edge is 1-2, so a
// walk from 1 to 3 has to fail; the first line also puts a comment in front of the count.
constexpr char kApart[] = "# 3 stands alone\n3\n2 0\n0\n";
// The same ten edges as kEight, in DOT: groups, chains and semicolons give 1-2, 1-3, 2-4, 3-4,
// 3-7, 4-6, 6-5, 6-7, 7-8 and 8-6. The route from 1 to 8 must therefore come out the same from
// either format.
constexpr char kEightDot[] =
    "strict graph {\n  1 -- {2 3}\n  2 -- 4; 3 -- 4; 3 -- 7\n  4 -- 6 -- 5\n  6 -- 7 -- 8 -- "
    "6\n}\n";

// The folder is made at the first call and shared by the tests of this process that call it. Names
// in it are shared too, so a file that must not exist yet needs a name no other test uses, or a
// folder of its own.
std::string Folder() {
  static const ScratchFolder folder("graphroute-batch");  // removed when the tests end
  return folder.Path();
}

// Several tests write their graph under the name "g", each replacing the one before. A path from
// here stands for the latest text written under that name, so run the program on it before the
// name is used again.
std::string FileWith(const std::string& name, const std::string& text) {
  return WriteScratchFile(Folder(), name, text);
}

// Through the shell, for standard input and /dev/full.
PlainRun Shell(const std::string& command) {
  // With sh -c, the first argument after the command becomes $0, so commands write "$0" in double
  // quotes and the binary's path needs no escaping. A pipe or redirection inside the command takes
  // the place of the stream passed here.
  return RunWith("/bin/sh", Stream::kNull, Stream::kPipe,
                 {"-c", command, GRAPHROUTE_BINARY});  // the binary is $0
}

// Numbers one a line, as jq prints an array's items.
std::vector<int> Numbers(const std::string& lines) {
  // Extraction skips newlines and stops at the first item that is not a number, so malformed
  // output gives a shorter list and the comparison with the expected route fails.
  std::istringstream in(lines);
  std::vector<int> numbers;
  for (int number = 0; in >> number;) numbers.push_back(number);
  return numbers;
}

// One run of the program and everything it must leave behind. Output and errors are compared
// whole, so a stray line on either stream fails the row.
struct BatchCase {
  const char* name;
  // With null here, "G" becomes a path in the scratch folder at which nothing is written, which is
  // what the missing file row needs.
  const char* graph;                   // written as the file g (null: no file written)
  // Only an argument that is exactly "G" is replaced; a G inside a longer argument is passed on as
  // it stands.
  std::vector<std::string> arguments;  // "G" stands for the file's path
  const char* output;
  const char* errors;
  int exitCode;
};

const BatchCase kCases[] = {
    {"route", kEight, {"--route", "1", "8", "G"}, "1 2 4 3 7 6 8\n", "", 0},
    {"route in DOT", kEightDot, {"--route", "1", "8", "G"}, "1 2 4 3 7 6 8\n", "", 0},
    {"options after the file, hex endpoint",
     kEight,
     {"G", "--route", "$1", "+8"},
     "1 2 4 3 7 6 8\n",
     "",
     0},
    {"start is the end", kExample, {"--route", "2", "2", "G"}, "2\n", "", 0},
    {"no route",
     kApart,
     {"--route", "1", "3", "G"},
     "",
     "graphroute: vertex 3 cannot be reached from vertex 1\n",
     1},
    {"no route, JSON",
     kApart,
     {"--json", "--route", "1", "3", "G"},
     "{\"vertices\":3,\"edges\":1,\"start\":1,\"end\":3,\"found\":false,\"length\":0,\"route\":[]}"
     "\n",
     "",
     1},
    {"JSON",
     kEight,
     {"--route", "1", "8", "--json", "G"},
     "{\"vertices\":8,\"edges\":10,\"start\":1,\"end\":8,\"found\":true,\"length\":6,"
     "\"route\":[1,2,4,3,7,6,8]}\n",
     "",
     0},
    {"end not a vertex",
     kEight,
     {"--route", "1", "9", "G"},
     "",
     "graphroute: there is no vertex 9: the graph's vertices are 1..8\n",
     2},
    {"start 0",
     kEight,
     {"--route", "0", "8", "G"},
     "",
     "graphroute: there is no vertex 0: the graph's vertices are 1..8\n",
     2},
    {"start not a number",
     kEight,
     {"--route", "one", "8", "G"},
     "",
     "graphroute: 'one' is not a vertex number\n",
     2},
    {"bad file",
     "3\n2 x 0\n",
     {"--route", "1", "3", "G"},
     "",
     "graphroute: G:2: 'x' is not a number\n",
     2},
    {"bad DOT file",
     "digraph {\n 1 -> 2 }",
     {"--route", "1", "2", "G"},
     "",
     "graphroute: G:1: a directed graph ('digraph'): graphroute's graphs are undirected; "
     "--undirected reads every arc as an edge\n",
     2},
    {"missing file",
     nullptr,
     {"--route", "1", "2", "G"},
     "",
     "graphroute: G: no such file or directory\n",
     2},
    {"a folder for the file",
     nullptr,
     {"--route", "1", "2", "."},
     "",
     "graphroute: .: a directory, not a regular file\n",
     2},
    {"route without endpoints",
     kEight,
     {"G", "--route", "1"},
     "",
     "graphroute: --route takes START and END: only '1' given\n",
     2},
    {"route with nothing after it",
     kEight,
     {"G", "--route"},
     "",
     "graphroute: --route takes START and END: none given\n",
     2},
    {"route without a file",
     nullptr,
     {"--route", "1", "2"},
     "",
     "graphroute: --route takes START and END: '2' was taken for END, and no graph file follows "
     "(give one, or - for standard input)\n",
     2},
    {"the file taken for END",
     kEight,
     {"--route", "1", "G"},
     "",
     "graphroute: --route takes START and END: 'G' was taken for END, and no graph file follows "
     "(give one, or - for standard input)\n",
     2},
    {"route with =",
     kEight,
     {"--route=1", "8", "G"},
     "",
     "graphroute: --route takes START and END: two arguments after it, not '--route=1'\n",
     2},
    {"an option where END stands",
     kEight,
     {"--route", "1", "--json", "G"},
     "",
     "graphroute: --route takes START and END: '--json' is an option\n",
     2},
    {"an option where a file name stands",
     kEight,
     {"--route", "1", "8", "--picture", "--route-picture=r.png", "G"},
     "",
     "graphroute: --picture takes a file name: '--route-picture=r.png' is an option\n",
     2},
    {"a file name missing at the end",
     kEight,
     {"--route", "1", "8", "G", "--trace-frames"},
     "",
     "graphroute: --trace-frames takes a folder name: none given\n",
     2},
    {"graphs kept in a batch run",
     kEight,
     {"--route", "1", "8", "--save-graphs", "kept", "G"},
     "",
     "graphroute: --save-graphs is for the dialogue: --route enters no graph there\n",
     2},
    {"graphs kept in a folder of no name",
     kEight,
     {"--save-graphs=", "G"},
     "",
     "graphroute: --save-graphs takes a folder name: '' names no folder\n",
     2},
    {"a value for an option of none",
     kEight,
     {"--route", "1", "8", "--json=yes", "G"},
     "",
     "graphroute: --json takes no value: '--json=yes'\n",
     2},
    {"JSON without route",
     kEight,
     {"--json", "G"},
     "",
     "graphroute: --json needs --route START END\n",
     2},
    {"picture without route",
     kEight,
     {"--picture", "p.png", "G"},
     "",
     "graphroute: --picture needs --route START END\n",
     2},
    {"picture given twice",
     kEight,
     {"--route", "1", "2", "--picture=a.png", "--picture", "b", "G"},
     "",
     "graphroute: --picture given twice\n",
     2},
    {"trace frames without route",
     kExample,
     {"--trace-frames", "frames", "G"},
     "",
     "graphroute: --trace-frames needs --route START END\n",
     2},
    {"trace frames into an empty folder name",
     kExample,
     {"--route", "1", "3", "--trace-frames", "", "G"},
     "",
     "graphroute: --trace-frames takes a folder name: '' names no folder\n",
     2},
    {"trace given twice",
     kExample,
     {"--trace", "--route", "1", "3", "--trace", "G"},
     "",
     "graphroute: --trace given twice\n",
     2},
    {"two files",
     kEight,
     {"--route", "1", "2", "G", "G"},
     "",
     "graphroute: one graph file only ('G' and 'G')\n",
     2},
    {"unknown option",
     kEight,
     {"--route", "1", "2", "--jason", "G"},
     "",
     "graphroute: unknown argument '--jason'; try 'graphroute --help'\n",
     2},
    {"standard input without route",
     nullptr,
     {"-"},
     "",
     "graphroute: the graph comes from standard input only with --route; the dialogue reads the "
     "terminal there\n",
     2},
};

// Puts the real path where an expected message has a G standing alone: "graphroute: G:2: 'x' is
// not a number" becomes the same line with the file's path before ":2:". The path differs from run
// to run, so the table cannot hold it.
std::string Replaced(std::string text, const std::string& path) {
  for (std::size_t at = text.find('G'); at != std::string::npos; at = text.find('G', at)) {
    // Alone means at the start or after a space or quote, and at the end or before a colon or
    // quote. The tests for the start and the end come first in each half, so the neighbour is read
    // only when there is one.
    const bool alone = (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\'') &&
                       (at + 1 == text.size() || text[at + 1] == ':' || text[at + 1] == '\'');
    if (!alone) {
      ++at;
      continue;
    }
    text.replace(at, 1, path);
    // The search goes on behind the inserted path, so a G within the path itself is never taken
    // for another placeholder.
    at += path.size();
  }
  return text;
}

TEST(BatchRun, OutputErrorsAndExitCodes) {
  for (const BatchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The file is written afresh for each row that has a graph, so no row depends on what an
    // earlier one left under the name.
    const std::string path = c.graph != nullptr ? FileWith("g", c.graph) : Folder() + "/missing";
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
      arguments.push_back(argument == "G" ? path : argument);
    const PlainRun run = RunBatch(arguments);
    // The exit code means something only if the process ended by itself and not by a signal.
    // ASSERT leaves the whole test here, so the rows after a crash are not run.
    ASSERT_TRUE(run.end.exited);
    EXPECT_EQ(run.end.exitCode, c.exitCode);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, Replaced(c.errors, path));
  }
}

// The JSON is one object with exactly these keys, in this order, and the
// route it names is a walk from start to end along the graph's edges, none
// twice; after a failure the route is empty.
TEST(BatchRun, JsonReadsAsTheRouteOfTheGraph) {
  // Each pair has its lower vertex first, because the query below sorts a step's two ends before
  // it looks the step up here.
  const std::string edges = "[[1,2],[1,3],[2,4],[3,4],[3,7],[4,6],[5,6],[6,7],[6,8],[7,8]]";
  const PlainRun run = RunBatch({"--route", "1", "8", "--json", FileWith("g", kEight)});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  // keys_unsorted keeps the order in which the object was written; plain keys would sort the names
  // and hide a change of order.
  EXPECT_TRUE(Jq(run.output,
                 "keys_unsorted == [\"vertices\",\"edges\",\"start\",\"end\",\"found\","
                 "\"length\",\"route\"]"));
  EXPECT_TRUE(Jq(run.output, ".vertices == 8 and .edges == 10 and .found == true"));
  // The length counts edges, not vertices: the route 1 2 4 3 7 6 8 has seven vertices and length
  // 6.
  EXPECT_TRUE(
      Jq(run.output,
         ".length == (.route | length) - 1 and .route[0] == .start and .route[-1] == .end"));
  // Pairs up neighbours on the route and sorts each pair, so the step from 7 to 6 becomes [6,7]
  // and direction does not matter. Every pair must be in $edges, and since unique drops repeats,
  // an unchanged length proves that no edge is used twice.
  EXPECT_TRUE(Jq(run.output,
                 "[range(0; (.route | length) - 1) as $i | [.route[$i], .route[$i + 1]] | sort]"
                 " | (all(. as $e | $edges | any(. == $e))) and (unique | length) == length",
                 nullptr, {"--argjson", "edges", edges}));

  // Exit code 1 does not mean empty output: with --json the object is printed for a failure too,
  // and it is checked here.
  const PlainRun failed = RunBatch({"--json", "--route", "1", "3", FileWith("g", kApart)});
  ASSERT_EQ(failed.end.exitCode, 1);
  EXPECT_TRUE(Jq(failed.output, ".found == false and .route == [] and .length == 0"));
}

// On the complete graph on 255 vertices the route runs far past 255
// positions and comes out whole, as the reference walk finds it.
TEST(BatchRun, LongRouteComesOutWhole) {
  // Each vertex from 1 to 254 lists all the higher ones, which gives every edge once: 254 + 253 +
  // ... + 1 = 32385, the 255 * 254 / 2 checked at the end. Vertex 255 gets no list, being the
  // last.
  std::string file = "255\n";
  for (int u = 1; u < 255; ++u) {
    for (int v = u + 1; v <= 255; ++v) file += std::to_string(v) + " ";
    file += "0\n";
  }
  const PlainRun run = RunBatch({"--json", "--route", "1", "255", FileWith("k255", file)});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  std::string items;
  ASSERT_TRUE(Jq(run.output, ".route[]", &items));
  const std::vector<int> route = Numbers(items);
  PlainGraph plain = MakePlainGraph(255, CompleteEdges(1, 255));
  const PlainOutcome expected = PlainWalk(plain, 1, 255);
  // A route may pass a vertex again as long as the edge is new, so it can be longer than the
  // number of vertices. This check keeps the test to its purpose: a route of at most 255 positions
  // would not show whether longer ones are cut off.
  EXPECT_GT(route.size(), 255u);
  EXPECT_EQ(route, expected.route);
  EXPECT_TRUE(Jq(run.output, ".edges == 255 * 254 / 2"));
}

TEST(BatchRun, StandardInputPipedOrRedirected) {
  const std::string path = FileWith("g", kEight);
  // The first command gives the program a pipe, the second an open regular file. Both must read
  // the same graph, with "-" standing where the file name would be.
  for (const std::string& command :
       {"cat '" + path + "' | \"$0\" --route 1 8 -", "\"$0\" --route 1 8 - < '" + path + "'"}) {
    SCOPED_TRACE(command);
    const PlainRun run = Shell(command);
    EXPECT_EQ(run.end.exitCode, 0);
    EXPECT_EQ(run.output, "1 2 4 3 7 6 8\n");
    EXPECT_EQ(run.errors, "");
  }
  const PlainRun bad = Shell("printf '3\\n2 0\\n3' | \"$0\" --route 1 3 -");
  EXPECT_EQ(bad.end.exitCode, 2);
  EXPECT_EQ(bad.errors, "graphroute: (standard input):3: the list of vertex 2 has no closing 0\n");
}

// A file that does not decode is recorded as a failure, but the caller goes on with the image
// returned. ASSERT cannot be used here, as it needs a function that returns void.
PixelImage PictureIn(const std::string& path) {
  PixelImage image{};
  EXPECT_TRUE(DecodePng(ReadWholeFile(path), image)) << path;
  return image;
}

// The pictures are the dialogue's own: the same goldens as its pictures.
TEST(BatchRun, PicturesAreTheDialoguesPictures) {
  const std::string graph = Folder() + "/graph.png";
  const std::string route = Folder() + "/route.png";
  // The two options are given in their two forms, the name as the next argument and the name after
  // "=", so both ways of reading a value are covered.
  const PlainRun run = RunBatch({"--route", "1", "3", "--picture", graph,
                                 "--route-picture=" + route, FileWith("g", kExample)});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "1 2 3\n");
  EXPECT_TRUE(MatchesGoldenPicture(PictureIn(graph), "picture/example_graph"));
  EXPECT_TRUE(MatchesGoldenPicture(PictureIn(route), "picture/example_route"));

  // The same route picture path is used again on purpose: a run without a route must still write
  // its picture. If it wrote nothing, the first run's picture would still be there and would not
  // match the golden below.
  const PlainRun failed =
      RunBatch({"--route", "1", "3", "--route-picture", route, FileWith("g", kApart)});
  ASSERT_EQ(failed.end.exitCode, 1);
  EXPECT_TRUE(MatchesGoldenPicture(PictureIn(route), "picture/no_edges"));
}

// --trace prints the walk's steps before the route line; after a failure the
// steps all the same, no route line, and the usual line on standard error.
TEST(BatchRun, TraceLinesComeBeforeTheRoute) {
  // 1-2, 2-3, 3-1, 2-4 from 1 to 4; 1-2, 3-4 from 1 to 3.
  const std::string cycle = FileWith("cycle", "4\n2 3 0\n3 4 0\n0\n");
  const std::string apart = FileWith("apart", "4\n2 0\n0\n4 0\n");
  // In the cycle the walk goes 1, 2, 3 and back to 1, where both edges are now used. It retreats
  // over 1-3 and 3-2, then takes 2-4, so the route is 1 2 4 although six steps were made. With
  // --json the steps go into the object instead of lines of their own.
  const struct {
    std::vector<std::string> arguments;
    const char* output;
    const char* errors;
    int exitCode;
  } cases[] = {
      {{"--route", "1", "4", "--trace", cycle},
       "forward 1 2\nforward 2 3\nforward 3 1\nback 1 3\nback 3 2\nforward 2 4\n1 2 4\n",
       "",
       0},
      {{"--trace", "--route", "1", "3", apart},
       "forward 1 2\nback 2 1\n",
       "graphroute: vertex 3 cannot be reached from vertex 1\n",
       1},
      {{"--route", "1", "3", "--trace", "--json", apart},
       "{\"vertices\":4,\"edges\":2,\"start\":1,\"end\":3,\"found\":false,\"length\":0,"
       "\"route\":[],\"steps\":[[\"forward\",1,2],[\"back\",2,1]]}\n",
       "",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const PlainRun run = RunBatch(c.arguments);
    EXPECT_EQ(run.end.exitCode, c.exitCode);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
  }
}

// The JSON's steps, replayed on the graph apart from the walk, use each edge
// at most once and end on the route it reports.
TEST(BatchRun, JsonStepsReplayToTheRoute) {
  const PlainRun run = RunBatch({"--route", "1", "8", "--json", "--trace", FileWith("g", kEight)});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  EXPECT_TRUE(Jq(run.output, "keys_unsorted[-1] == \"steps\""));
  EXPECT_TRUE(Jq(run.output, ".steps | all(length == 3 and (.[1] | type) == \"number\")"));
  std::string lines;
  // Each step, such as ["forward",1,2], is turned into the line "forward 1 2", which the stream
  // below can read as a word and two numbers.
  ASSERT_TRUE(Jq(run.output, ".steps[] | \"\\(.[0]) \\(.[1]) \\(.[2])\"", &lines));
  static PlainGraph graph;  // 64 KB: off the stack
  graph = MakePlainGraph(
      8, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {3, 7}, {4, 6}, {5, 6}, {6, 7}, {6, 8}, {7, 8}});
  // The route is kept as a stack that begins with the start vertex: a forward step pushes a vertex
  // and a back step pops one. What is left at the end must be the reported route.
  std::vector<int> route{1};
  std::istringstream steps(lines);
  std::string kind;
  int stepsRead = 0;
  for (int from = 0, to = 0; steps >> kind >> from >> to; ++stepsRead) {
    // Each step has to begin where the one before it ended, so a missing or reordered step is
    // caught here and not only in the final comparison.
    ASSERT_EQ(route.back(), from);
    if (kind == "forward") {
      ASSERT_TRUE(graph.adjacent[from][to]) << from << "-" << to << " used twice or absent";
      // The edge is cleared in both directions, so taking it a second time fails the check above
      // from either end. A back step does not restore it.
      graph.adjacent[from][to] = graph.adjacent[to][from] = false;
      route.push_back(to);
    } else {
      ASSERT_EQ(kind, "back");
      route.pop_back();
      // After the pop, the top must be the vertex the step says it returned to: with the route 1 2
      // 3, "back 3 2" leaves 1 2.
      ASSERT_EQ(route.back(), to);
    }
  }
  EXPECT_GT(stepsRead, 0);
  std::string reported;
  ASSERT_TRUE(Jq(run.output, ".route[]", &reported));
  EXPECT_EQ(route, Numbers(reported));
}

// --trace-frames writes the frames --trace plays, numbered from 0001, the last
// the route picture; an unwritable folder is an error.
TEST(BatchRun, TraceFramesAreTheFramesOfTheWalk) {
  const std::string frames = Folder() + "/frames";
  ASSERT_EQ(mkdir(frames.c_str(), 0755), 0);
  // What an earlier, longer run left, and what is not a frame of ours.
  for (const char* name : {"step-0004.png", "step-0005.png", "step-0508.png", "step-00001.png",
                           "step-0000.png", "step-1.png", "notes.txt"})
    std::ofstream(frames + "/" + name) << "earlier";
  ASSERT_EQ(mkdir((frames + "/step-0009.png").c_str(), 0755), 0);
  const std::string outside = Folder() + "/outside.png";
  std::ofstream(outside) << "not in the folder";
  ASSERT_EQ(symlink(outside.c_str(), (frames + "/step-0010.png").c_str()), 0);
  const PlainRun run =
      RunBatch({"--route", "1", "3", "--trace-frames", frames, FileWith("g", kExample)});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output, "1 2 3\n");

  // The same walk recorded in process, its frames drawn one by one.
  static Graph input;
  static Route route;
  static WalkSteps steps;
  ClearGraph(input);
  AddEdge(input, 1, 2);
  AddEdge(input, 2, 3);
  Graph working = input;
  StepRecorder recorder(steps, 1);
  ASSERT_TRUE(WalkRoute(3, 1, 3, working, route, recorder));
  ScriptedKeyboard keys("");
  TextConsole console(keys);
  GraphicsScreen graphics(console, RussianPlatformWords());
  graphics.Start("");
  static PixelImage drawn;
  const int32_t count = WalkFrameCount(steps);
  for (int32_t k = 0; k < count; ++k) {
    SCOPED_TRACE(k);
    char name[24];
    std::snprintf(name, sizeof name, "/step-%04d.png", static_cast<int>(k + 1));
    graphics.ClearDevice();
    DrawWalkFrame(graphics, 3, input, steps, k);
    graphics.ShownImage(drawn);
    const PixelImage written = PictureIn(frames + name);
    EXPECT_EQ(std::memcmp(&written, &drawn, sizeof drawn), 0);
  }
  char after[24];
  std::snprintf(after, sizeof after, "/step-%04d.png", static_cast<int>(count + 1));
  EXPECT_FALSE(std::ifstream(frames + after).good()) << "a frame beyond the last";
  std::snprintf(after, sizeof after, "/step-%04d.png", static_cast<int>(count));
  EXPECT_TRUE(MatchesGoldenPicture(PictureIn(frames + after), "picture/example_route"));

  // Frames beyond this run's four and those of another width are gone; the rest stay.
  for (const char* gone : {"step-0005.png", "step-0508.png", "step-00001.png"})
    EXPECT_FALSE(std::ifstream(frames + "/" + gone).good()) << gone;
  for (const char* kept : {"step-0000.png", "step-1.png", "notes.txt"})
    EXPECT_EQ(ReadWholeFile(frames + "/" + kept), "earlier") << kept;
  struct stat info;
  EXPECT_EQ(lstat((frames + "/step-0009.png").c_str(), &info), 0) << "a folder stays";
  EXPECT_EQ(lstat((frames + "/step-0010.png").c_str(), &info), 0) << "a link stays";
  EXPECT_EQ(ReadWholeFile(outside), "not in the folder");

  const PlainRun refused = RunBatch(
      {"--route", "1", "3", "--trace-frames", Folder() + "/none", FileWith("g", kExample)});
  EXPECT_EQ(refused.end.exitCode, 2);
  EXPECT_EQ(refused.errors,
            "graphroute: " + Folder() + "/none/step-0001.png: no such file or directory\n");
}

TEST(BatchRun, PictureThatCannotBeWrittenIsAnError) {
  const PlainRun run =
      RunBatch({"--route", "1", "3", "--picture", Folder(), FileWith("g", kExample)});
  EXPECT_EQ(run.end.exitCode, 2);
  // The route exists, yet it is not printed: a picture that fails leaves standard output empty, so
  // a caller never gets a route together with an error code.
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "graphroute: " + Folder() + ": a directory, not a regular file\n");
}

// A picture or the animation written over the graph file would lose it, and
// two outputs in one file would lose one of them: whatever path names the file
// (a link, another spelling, standard input's file), the run is refused before
// anything is written.
TEST(BatchRun, OutputsThatNameTheGraphFileOrEachOtherAreRefused) {
  // A folder of its own, because the test has to show that new.png was never created; files left
  // by other tests would blur that.
  const ScratchFolder scratch("graphroute-clash");
  const std::string& folder = scratch.Path();
  const std::string graph = WriteScratchFile(folder, "g.txt", kExample);
  // A hard link is a second name for the same file, with nothing in the path to show it, so
  // comparing path texts would not find the clash.
  ASSERT_EQ(link(graph.c_str(), (folder + "/hard.txt").c_str()), 0);
  ASSERT_EQ(symlink("g.txt", (folder + "/soft.txt").c_str()), 0);
  // Nothing may exist under this name while the cases run. Two paths to a file that is not there
  // yet cannot be matched by looking the file up, so these cases test a different comparison from
  // the links above.
  const std::string fresh = folder + "/new.png";
  const struct {
    const char* name;
    std::string options;  // before the graph file
    bool fromStandardInput;
    // Without the "graphroute: " in front and the newline behind, which the comparison below adds.
    // When two outputs clash, the message is about the second and mentions the first.
    std::string errors;  // empty: the run goes ahead
  } cases[] = {
      {"the picture is the file", "--picture '" + graph + "'", false,
       "--picture names the graph file itself: '" + graph + "'"},
      {"another spelling of its path", "--route-picture '" + folder + "/./g.txt'", false,
       "--route-picture names the graph file itself: '" + folder + "/./g.txt'"},
      {"a hard link to it", "--trace-animation '" + folder + "/hard.txt'", false,
       "--trace-animation names the graph file itself: '" + folder + "/hard.txt'"},
      {"a symbolic link to it", "--picture '" + folder + "/soft.txt'", false,
       "--picture names the graph file itself: '" + folder + "/soft.txt'"},
      {"standard input's file", "--route-picture '" + graph + "'", true,
       "--route-picture names the graph file itself: '" + graph + "'"},
      {"two outputs, one new file", "--picture '" + fresh + "' --route-picture '" + fresh + "'",
       false, "--route-picture names the same file as --picture: '" + fresh + "'"},
      {"two spellings of one new file",
       "--route-picture '" + fresh + "' --trace-animation '" + folder + "/.//new.png'", false,
       "--trace-animation names the same file as --route-picture: '" + folder + "/.//new.png'"},
      {"each output a file of its own",
       "--picture '" + folder + "/a.png' --route-picture '" + folder +
           "/b.png' --trace-animation '" + folder + "/c.gif'",
       false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the standard input case the shell opens the graph file and the program sees only "-", so
    // it has to recognise the file from the open stream and not from a name.
    const PlainRun run = Shell("\"$0\" --route 1 3 " + c.options +
                               (c.fromStandardInput ? " - < '" + graph + "'" : " '" + graph + "'"));
    // This comes before the branch, so it holds for the run that succeeds as well as for those
    // refused.
    EXPECT_EQ(ReadWholeFile(graph), kExample) << "the graph file is as it was";
    if (c.errors.empty()) {
      EXPECT_EQ(run.end.exitCode, 0);
      EXPECT_EQ(run.output, "1 2 3\n");
      EXPECT_EQ(run.errors, "");
      continue;
    }
    EXPECT_EQ(run.end.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "graphroute: " + c.errors + "\n");
    struct stat info;
    // In the cases with two outputs, a refusal that came after the first picture was written would
    // leave this file behind.
    EXPECT_NE(lstat(fresh.c_str(), &info), 0) << "nothing written";
  }
}

// As coreutils do: output that cannot be written is reported, never lost
// quietly, with one exit code wherever it happens, and in the lower-case
// words every other file error uses.
TEST(BatchRun, WriteErrorsAreReported) {
  struct WriteCase {
    std::string command;
    int exitCode;
  };
  const std::string path = FileWith("g", kEight);
  // /dev/full can be opened like any file, but every write to it fails for lack of space. With a
  // buffered stream that may show only when the buffer is flushed, so a run that ignored the flush
  // would end with 0.
  const WriteCase cases[] = {
      {"\"$0\" --help > /dev/full", 2},
      {"\"$0\" --version > /dev/full", 2},
      {"\"$0\" --route 1 8 '" + path + "' > /dev/full", 2},
      {"\"$0\" --vertices '" + path + "' > /dev/full", 2},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.command);
    const PlainRun run = Shell(c.command);
    EXPECT_EQ(run.end.exitCode, c.exitCode);
    EXPECT_EQ(run.errors, "graphroute: write error: no space left on device\n");
  }
}

}  // namespace

namespace {

TEST(BatchRun, HelpListsTheForms) {
  const PlainRun run = RunBatch({"--help"});
  EXPECT_EQ(run.end.exitCode, 0);
  for (const char* form :
       {"Usage: graphroute [--trace] [--save-graphs DIR] [--language LANG] [FILE]\n",
        "Each form that reads a file also takes --format NAME and --undirected.\n",
        "graphroute --route START END [--json] [--trace] [--trace-frames DIR]\n",
        "[--picture G.png] [--route-picture R.png] FILE|-\n", "  --save-graphs DIR ", "  --json ",
        "  --picture G.png ", "  --route-picture R.png ", "  --trace ", "  --trace-frames DIR ",
        "  --trace-animation FILE.gif ",
        // The named graphs' forms: the numbering of a file's names, and the format chosen.
        "       graphroute --vertices FILE|-\n", "  --vertices ", "  --format NAME ",
        "  --undirected ", "an edge\nlist", "multiline-adjlist"})
    EXPECT_NE(run.output.find(form), std::string::npos) << form;
  // The exit status list names the write error under the code it gives.
  const std::size_t two = run.output.find("\n  2    ");
  ASSERT_NE(two, std::string::npos);
  const std::size_t next = run.output.find("\n  106 ", two);
  EXPECT_NE(run.output.substr(two, next - two).find("could not be written"), std::string::npos);
}

}  // namespace

namespace {

// `graphroute FILE` checks the whole file before the terminal is touched: a
// bad one is one line on standard error and not a byte to the terminal.
TEST(GraphFileDialogue, BadFileIsReportedBeforeTheTerminalIsTouched) {
  const std::string path = FileWith("bad", "graph {\n 1 -- 2\n 2 -- 2\n}\n");
  const PlainRun run =
      RunWith(GRAPHROUTE_BINARY, Stream::kPty, Stream::kPty, {path}, {"TERM=xterm-256color"});
  ASSERT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.exitCode, 2);
  // Both streams are a terminal and TERM is set, so nothing but the bad file keeps the dialogue
  // from starting. Even a sequence that clears the screen would show up here as output.
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "graphroute: " + path + ":3: a self-loop at node 2\n");
}

}  // namespace
