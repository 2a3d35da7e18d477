// Graphs with named vertices and edge lists, run as a whole process: START
// and END by name, routes and trace lines by name, JSON's "names", --vertices,
// --format, on the files Graphviz ships and on small ones of our own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graph/files/graph_file.h"
#include "graph/route_search.h"
#include "graph/vertex_names.h"
#include "platform/graphics/png_image.h"
#include "support/golden_picture.h"
#include "support/jq_query.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

// Runs the program as a process on graph files and compares its output, errors and exit code with
// what is expected. For Graphviz's examples the expectation is computed: the numbering comes from
// --vertices, the route from the same file read and searched inside the test. The small graphs
// have theirs written out in a table, the pictures have golden images, and the towns are checked
// against the same graph in the typed format. Files the tests write share one scratch folder.
constexpr char kGraphvizExamples[] = "/usr/share/doc/graphviz/examples/graphs/undirected/";

std::string Folder() {
  static const ScratchFolder folder("graphroute-named");  // removed when the tests end
  return folder.Path();
}

std::string FileWith(const std::string& name, const std::string& text) {
  return WriteScratchFile(Folder(), name, text);
}

// The file's numbering as --vertices prints it: entry v the name of vertex v.
std::vector<std::string> Listed(const std::string& path) {
  const PlainRun run = RunBatch({"--vertices", path});
  EXPECT_EQ(run.end.exitCode, 0) << run.errors;
  // The empty entry 0 lets names be indexed by vertex number, and makes names.size() the number
  // the next line has to carry: 1 before the first line, 2 after it.
  std::vector<std::string> names{""};
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // Only the first blank parts number from name, so '7 Nizhny Novgorod' gives 7 and 'Nizhny
    // Novgorod'.
    const std::size_t blank = line.find(' ');
    EXPECT_EQ(line.substr(0, blank), std::to_string(names.size())) << line;
    names.push_back(line.substr(blank + 1));
  }
  return names;
}

// The reference is to one object that the next call reads into, so a caller has to finish with one
// file before it asks for another. A failed read is recorded as a failure but does not stop the
// caller.
GraphFile& Read(const std::string& path) {
  static GraphFile file;
  std::string message;
  EXPECT_TRUE(ReadGraphFile(path, ReadWholeFile(path), file, message)) << message;
  return file;
}

// Each of Graphviz's five example graphs routes from its first vertex to its
// last by their names: the route line is the names of the route the search
// finds, JSON gives its numbers and names, and --vertices ties them together.
TEST(NamedGraphs, GraphvizExamplesRouteByName) {
  static Graph working;
  static Route expected;
  for (const char* example : {"ER.gv", "Heawood.gv", "Petersen.gv", "process.gv", "ngk10_4.gv"}) {
    SCOPED_TRACE(example);
    const std::string path = std::string(kGraphvizExamples) + example;
    ASSERT_FALSE(ReadWholeFile(path).empty()) << "graphviz-doc is not installed";
    const std::vector<std::string> names = Listed(path);
    const GraphFile& file = Read(path);
    // One more than the vertices, for the empty entry 0. With this settled, names[last] below is
    // within the list.
    ASSERT_EQ(names.size(), file.vertexCount + 1u);
    const uint8_t last = file.vertexCount;
    working = file.graph;
    const bool found = WalkRoute(file.vertexCount, 1, last, working, expected);

    const PlainRun run = RunBatch({"--route", names[1], names[last], path});
    // Exit code 1 is for an END that cannot be reached; a refused command line or file gives 2.
    EXPECT_EQ(run.end.exitCode, found ? 0 : 1) << run.errors;
    std::string line;
    // Positions run from 1 to expected.length, so that length counts vertices. JSON's "length"
    // counts steps: run to zombie in the table below has 6 vertices and length 5. Without a route
    // the loop does not start and the line stays empty.
    for (int p = 1; found && p <= expected.length; ++p)
      line += (p > 1 ? " " : "") + names[expected.vertices[p]];
    EXPECT_EQ(run.output, found ? line + "\n" : "");

    const PlainRun json = RunBatch({"--json", "--route", names[1], names[last], path});
    EXPECT_TRUE(Jq(json.output, ".start == 1 and .end == " + std::to_string(last)));
    std::string kind;
    // A file that just numbers its vertices gets no "names" key at all, not an empty one, so the
    // key's presence is compared with what the reader found.
    ASSERT_TRUE(Jq(json.output, "if has(\"names\") then \"named\" else \"numbered\" end", &kind));
    ASSERT_EQ(kind, file.names.named ? "named\n" : "numbered\n");
    if (!file.names.named) continue;
    EXPECT_TRUE(Jq(json.output, "(.names | length) == (.route | length)"));
    // Each route position as "NUMBER NAME", the name to the end of the line.
    std::string pairs;
    // transpose fills up the shorter array with null, so these are true pairs only if the lengths
    // checked above agree. Route [1,2] with names [run,intr] gives the lines '1 run' and '2 intr'.
    ASSERT_TRUE(Jq(json.output, "[.route, .names] | transpose[] | \"\\(.[0]) \\(.[1])\"", &pairs));
    std::istringstream lines(pairs);
    int positions = 0;
    for (std::string line; std::getline(lines, line); ++positions) {
      const std::size_t blank = line.find(' ');
      ASSERT_NE(blank, std::string::npos) << line;
      EXPECT_EQ(line.substr(blank + 1), names[std::stoul(line.substr(0, blank))]) << line;
    }
    EXPECT_EQ(positions, found ? expected.length : 0);
  }
}

struct NamedCase {
  const char* name;
  const char* file;                    // written as g.gv, or g.edgelist when it starts with '@'
  std::vector<std::string> arguments;  // "G" stands for the file's path
  const char* output;
  const char* errors;
  int exitCode;
};

// Vertices are numbered in the order they are first named: run 1, intr 2, runbl 3, kernel 4,
// zombie 5, sleep 6, Nizhny Novgorod 7. The first three form a ring, and the route from run to
// zombie goes round it, through run a second time, before it reaches kernel.
const char kProcess[] =
    "graph { run -- intr; intr -- runbl; runbl -- run; run -- kernel; kernel -- zombie;\n"
    " kernel -- sleep; \"Nizhny Novgorod\" -- kernel }\n";
// The file's 0 to 3 become vertices 1 to 4 and stay as their names, so --route 1 3 goes from
// vertex 2 to vertex 4. What follows the two ends on a line adds no vertex or edge.
const char kFromZero[] = "0 1\n1 2 {}\n2 0 {'weight': 2}\n3 2\n";

const NamedCase kCases[] = {
    {"route by names",
     kProcess,
     {"--route", "run", "zombie", "G"},
     "run intr runbl run kernel zombie\n",
     "",
     0},
    {"a name with a blank",
     kProcess,
     {"--route", "Nizhny Novgorod", "intr", "G"},
     "Nizhny Novgorod kernel run intr\n",
     "",
     0},
    {"trace lines by name",
     kProcess,
     {"--trace", "--route", "sleep", "intr", "G"},
     "forward sleep kernel\nforward kernel run\nforward run intr\nsleep kernel run intr\n",
     "",
     0},
    {"JSON keeps numbers and adds names",
     kProcess,
     {"--json", "--route", "run", "zombie", "G"},
     "{\"vertices\":7,\"edges\":7,\"start\":1,\"end\":5,\"found\":true,\"length\":5,"
     "\"route\":[1,2,3,1,4,5],\"names\":[\"run\",\"intr\",\"runbl\",\"run\",\"kernel\",\"zombie\"]}"
     "\n",
     "",
     0},
    {"numbers are no names in a named file",
     kProcess,
     {"--route", "1", "5", "G"},
     "",
     "graphroute: no vertex is named '1'; graphroute --vertices FILE lists them\n",
     2},
    {"no such name",
     kProcess,
     {"--route", "run", "nowhere", "G"},
     "",
     "graphroute: no vertex is named 'nowhere'; graphroute --vertices FILE lists them\n",
     2},
    {"long names that agree as far as they are kept",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaax "
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaay\n",
     {"--route", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaax",
      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaay", "G"},
     "",
     "graphroute: more than one vertex's name begins with the first 64 bytes of "
     "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaax', and "
     "names are told apart by those alone; shorten them in the file\n",
     2},
    {"not reached, by name",
     "graph { a -- b; c }",
     {"--route", "a", "c", "G"},
     "",
     "graphroute: vertex c cannot be reached from vertex a\n",
     1},
    {"not reached, JSON names empty",
     "graph { a -- b; c }",
     {"--json", "--route", "a", "c", "G"},
     "{\"vertices\":3,\"edges\":1,\"start\":1,\"end\":3,\"found\":false,\"length\":0,"
     "\"route\":[],\"names\":[]}\n",
     "",
     1},
    {"0-based: 0 is vertex 1",
     kFromZero,
     {"--json", "--route", "0", "3", "G"},
     "{\"vertices\":4,\"edges\":4,\"start\":1,\"end\":4,\"found\":true,\"length\":3,"
     "\"route\":[1,2,3,4],\"names\":[\"0\",\"1\",\"2\",\"3\"]}\n",
     "",
     0},
    {"0-based route line", kFromZero, {"--route", "1", "3", "G"}, "1 0 2 3\n", "", 0},
    {"numbers 1..255: no names in JSON",
     "1 2\n2 3\n",
     {"--json", "--route", "1", "3", "G"},
     "{\"vertices\":3,\"edges\":2,\"start\":1,\"end\":3,\"found\":true,\"length\":2,"
     "\"route\":[1,2,3]}\n",
     "",
     0},
    {"the numbering",
     kProcess,
     {"--vertices", "G"},
     "1 run\n2 intr\n3 runbl\n4 kernel\n5 zombie\n6 sleep\n7 Nizhny Novgorod\n",
     "",
     0},
    {"the numbering of a 0-based file",
     kFromZero,
     {"G", "--vertices"},
     "1 0\n2 1\n3 2\n4 3\n",
     "",
     0},
    {"the numbering of a numbered file",
     "graph { 3 -- 1 }",
     {"--vertices", "G"},
     "1 1\n2 2\n3 3\n",
     "",
     0},
    {"--vertices needs a file",
     kProcess,
     {"--vertices"},
     "",
     "graphroute: --vertices needs a graph file, or - for standard input\n",
     2},
    {"--vertices beside --route",
     kProcess,
     {"--vertices", "--route", "a", "b", "G"},
     "",
     "graphroute: --vertices and --route: one at a time\n",
     2},
    {"--format edges on a typed-looking file",
     "3 2 3 0 0\n",
     {"--format", "edges", "--route", "2", "3", "G"},
     "2 3\n",
     "",
     0},
    {"--format typed refuses an edge list",
     "1 2\n2 3\n",
     {"--format=typed", "--route", "1", "2", "G"},
     "",
     "graphroute: G:1: '2' after the vertex count 1 (one vertex has no list)\n",
     2},
    {"--format dot on an edge list",
     "1 2\n",
     {"--format", "dot", "--vertices", "G"},
     "",
     "graphroute: G:1: expected 'graph' where the file has '1'\n",
     2},
    {"an unknown format",
     "1 2\n",
     {"--format", "xml", "--vertices", "G"},
     "",
     "graphroute: --format xml: the formats are typed, gml, dot, edges, csv, adjlist, "
     "multiline-adjlist, pajek, dimacs, graphml and json\n",
     2},
    {"*.edgelist is an edge list", "@3 2 3 0 0\n", {"--route", "3", "2", "G"}, "3 2\n", "", 0},
    // --undirected reaches the readers, in a batch run and for --vertices alike.
    {"--undirected reads arcs as edges",
     "*Vertices 3\n1 a\n2 b\n3 c\n*Arcs\n2 1\n3 2\n",
     {"--undirected", "--route", "a", "c", "G"},
     "a b c\n",
     "",
     0},
    {"arcs without --undirected",
     "*Vertices 3\n*Arcs\n2 1\n",
     {"--vertices", "G"},
     "",
     "graphroute: G:2: '*Arcs': a directed network; graphroute's graphs are undirected, and "
     "--undirected reads each arc as an edge\n",
     2},
    {"--undirected with --vertices",
     "*Vertices 2\n*Arcs\n2 1\n",
     {"--vertices", "--undirected", "G"},
     "1 1\n2 2\n",
     "",
     0},
    {"JSON escapes a quote in a name",
     "graph { \"say \\\"hi\\\"\" -- b }",
     {"--json", "--route", "b", "say \"hi\"", "G"},
     "{\"vertices\":2,\"edges\":1,\"start\":2,\"end\":1,\"found\":true,\"length\":1,"
     "\"route\":[2,1],\"names\":[\"b\",\"say \\\"hi\\\"\"]}\n",
     "",
     0},
    {"names shown safely",
     "graph { \"a\x1b[31m\" -- b }",
     {"--route", "b", "a\x1b[31m", "G"},
     "b a?[31m\n",
     "",
     0},
};

TEST(NamedGraphs, RoutesNumberingAndFormats) {
  for (const NamedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const bool edgeList = c.file[0] == '@';
    // Rows of one kind share a file name, so each text replaces the one before, and a row's run
    // has to come before the next row is written.
    const std::string path =
        FileWith(edgeList ? "g.edgelist" : "g.gv", edgeList ? c.file + 1 : c.file);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
      arguments.push_back(argument == "G" ? path : argument);
    const PlainRun run = RunBatch(arguments);
    ASSERT_TRUE(run.end.exited);
    EXPECT_EQ(run.end.exitCode, c.exitCode);
    EXPECT_EQ(run.output, c.output);
    std::string errors = c.errors;
    // Replaces the one letter and leaves the colon, so 'G:1: expected' becomes the path followed
    // by ':1: expected'. A message without 'G:' is compared as it stands.
    if (const std::size_t at = errors.find("G:"); at != std::string::npos)
      errors.replace(at, 1, path);
    EXPECT_EQ(run.errors, errors);
  }
}

// A named graph's batch pictures are the dialogue's, names beside the discs.
TEST(NamedGraphs, BatchPicturesNameTheVertices) {
  const std::string graph = Folder() + "/named.png";
  const std::string route = Folder() + "/named-route.png";
  const PlainRun run = RunBatch({"--route", "run", "zombie", "--picture", graph, "--route-picture",
                                 route, FileWith("named.gv", kProcess)});
  ASSERT_EQ(run.end.exitCode, 0) << run.errors;
  // Both pictures are decoded into this one image, so the first has to be compared before the
  // second is read.
  static PixelImage image;
  ASSERT_TRUE(DecodePng(ReadWholeFile(graph), image));
  EXPECT_TRUE(MatchesGoldenPicture(image, "picture/named_graph"));
  ASSERT_TRUE(DecodePng(ReadWholeFile(route), image));
  EXPECT_TRUE(MatchesGoldenPicture(image, "picture/named_route"));
}

// The towns as an edge list route as towns.txt does, and --vertices reads standard input.
TEST(NamedGraphs, TownsEdgeListAndStandardInput) {
  const std::string towns = std::string(EXAMPLES_DIR) + "/towns.edgelist";
  const PlainRun edges = RunBatch({"--route", "1", "8", towns});
  const PlainRun typed = RunBatch({"--route", "1", "8", std::string(EXAMPLES_DIR) + "/towns.txt"});
  EXPECT_EQ(edges.end.exitCode, 0);
  // Held to the written route first: the comparison with towns.txt alone would also pass if both
  // runs went wrong in the same way.
  EXPECT_EQ(edges.output, "1 2 4 3 7 6 8\n");
  EXPECT_EQ(edges.output, typed.output);
  // sh -c takes the argument after the script as $0, so the program's path is passed without being
  // pasted into the script. The pipeline's exit status is that of its last command, here the
  // program's.
  const PlainRun piped =
      RunWith("/bin/sh", Stream::kNull, Stream::kPipe,
              {"-c", "printf 'a b\\nb c\\n' | \"$0\" --vertices -", GRAPHROUTE_BINARY});
  EXPECT_EQ(piped.end.exitCode, 0) << piped.errors;
  EXPECT_EQ(piped.output, "1 a\n2 b\n3 c\n");
}

}  // namespace
