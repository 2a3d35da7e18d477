// Graph files in both formats: each good one gives, bit for bit, the graph that
// typing it at the prompts gives; each bad one is refused with its line.
#include "graph/files/graph_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "dialogue/dialogue_scripts.h"
#include "graph_file_refusal.h"
#include "support/scratch_files.h"

namespace {

// The keys that type `typing` (lines ending in 13) at the prompts, with the
// instruction box's key after the first line.
std::string KeysFor(const std::string& typing) {
  std::string keys;
  bool first = true;
  for (const char c : typing) {
    if (c != '\r') {
      keys += c;
      continue;
    }
    keys += "<Enter>";
    if (first) keys += "x";
    first = false;
  }
  return keys;
}

::testing::AssertionResult SameGraph(uint8_t count, const Graph& graph, uint8_t typedCount,
                                     const Graph& typedGraph) {
  if (count != typedCount)
    return ::testing::AssertionFailure()
           << "vertex count " << int{count} << ", typed " << int{typedCount};
  if (std::memcmp(&graph, &typedGraph, sizeof graph) != 0)
    return ::testing::AssertionFailure()
           << "edges " << EdgeList(graph) << ", typed " << EdgeList(typedGraph);
  return ::testing::AssertionSuccess();
}

struct GoodCase {
  const char* name;
  const char* file;
  // What a person types for the same graph after the first gate: the count
  // line, the instruction box's key (x), the lists.
  const char* keys;
  const char* edges;
};

const GoodCase kGood[] = {
    {"typed, the example pass", "3\n2 0\n3 0\n", "3<Enter>x2 0<Enter>3 0<Enter>", "1-2 2-3"},
    {"typed, the eight vertices", "8\n2 3 0\n4 0\n4 7 0\n6 0\n6 0\n7 8 0\n8 0\n",
     "8<Enter>x2 3 0<Enter>4 0<Enter>4 7 0<Enter>6 0<Enter>6 0<Enter>7 8 0<Enter>8 0<Enter>",
     "1-2 1-3 2-4 3-4 3-7 4-6 5-6 6-7 6-8 7-8"},
    {"typed, ignored numbers as the prompts ignore them", "4\n2 2 1 9 -3 $FFFFFFFF 3 0\n2 0\n0\n",
     "4<Enter>x2 2 1 9 -3 $FFFFFFFF 3 0<Enter>2 0<Enter>0<Enter>", "1-2 1-3"},
    {"typed, comments, blanks, CR LF, signs and hex",
     "# a graph\r\n  4 # four\r\n\r\n+2 $3\t0 # vertex 1\r\n0\r\n$4 0",
     "4<Enter>x+2 $3 0<Enter>0<Enter>$4 0<Enter>", "1-2 1-3 3-4"},
    {"typed, all on the count line", "4 2 0 0 4 0", "4 2 0 0 4 0<Enter>x", "1-2 3-4"},
    {"typed, one vertex", "1\n", "1<Enter>x", ""},
    {"typed, 255 vertices, no edges, lists on one line",
     "255 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n",
     "255 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0<Enter>x"
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0<Enter>"
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0<Enter>"
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0<Enter>"
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0<Enter>",
     ""},
    {"DOT, the example pass", "graph {\n  1 -- 2 -- 3\n}\n", "3<Enter>x2 0<Enter>3 0<Enter>",
     "1-2 2-3"},
    {"DOT, the eight vertices as Graphviz users write them",
     "// eight towns\nstrict graph towns {\n  node [shape=circle, style=filled];\n"
     "  edge [color=red]\n  rankdir = LR;\n  1 -- {2 3};\n  \"2\" -- 4 [weight=2];\n"
     "  3 -- 4; 3 -- 7\n  subgraph cluster_east { label=\"east\"; 4 -- 6 -- 5 }\n"
     "  6 -- 7 -- 8 -- 6\n  /* repeated */ 8 -- 7; 2 -- 1\n}\n",
     "8<Enter>x2 3 0<Enter>4 0<Enter>4 7 0<Enter>6 0<Enter>6 0<Enter>7 8 0<Enter>8 0<Enter>",
     "1-2 1-3 2-4 3-4 3-7 4-6 5-6 6-7 6-8 7-8"},
    {"DOT, nodes named alone set the count", "graph { 5; 2 -- 1 \n 4 }",
     "5<Enter>x2 0<Enter>0<Enter>0<Enter>0<Enter>", "1-2"},
    {"DOT, subgraph to subgraph, ports, quoted and joined ids",
     "Graph G {\n{1 2} -- {3 \"4\"}\n1:n -- 2:e:s\n\"1\" + \"0\" -- 9\n}",
     "10<Enter>x2 3 4 0<Enter>3 4 0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>10 "
     "0<Enter>",
     "1-2 1-3 1-4 2-3 2-4 9-10"},
    {"DOT, a named subgraph used again",
     "graph {\nsubgraph s { 1 2 }\nsubgraph s { 3 }\nsubgraph s {} -- 4\n# 5 -- 6\n}",
     "4<Enter>x4 0<Enter>4 0<Enter>4 0<Enter>", "1-4 2-4 3-4"},
    {"DOT, a single node", "graph { 1 }", "1<Enter>x", ""},
    {"DOT, a backslash pair before the closing quote",
     "graph { 1 -- 2 [label=\"C:\\\\\"]; \"3\" [label=\"\\\\\\\"\"] }",
     "3<Enter>x2 0<Enter>0<Enter>", "1-2"},
    {"DOT and typed after a byte-order mark, keywords in any case",
     "\xEF\xBB\xBF# cpp line\nSTRICT GRAPH { 2 -- 1 }", "2<Enter>x2 0<Enter>", "1-2"},
    {"typed after a byte-order mark", "\xEF\xBB\xBF# comment\n2 2 0", "2<Enter>x2 0<Enter>", "1-2"},
    {"typed, vertical tab and form feed are blanks, a comment holds anything",
     "3 # \x01\x1b[2J\x7f\n2\v0\f\n3 0\n", "3<Enter>x2 0<Enter>3 0<Enter>", "1-2 2-3"},
    {"DOT, a backslash-newline inside a quoted id is left out", "graph {\n\"1\\\n2\" -- 3\n}",
     "12<Enter>x0<Enter>0<Enter>12 0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>"
     "0<Enter>0<Enter>",
     "3-12"},
    {"DOT, '#' comments indented and after a token",
     "  # an indented line\ngraph { # after a brace\n\t# a tab first\n 1 -- 2 # 3 -- 4\n}",
     "2<Enter>x2 0<Enter>", "1-2"},
    {"DOT, HTML ids nested in attribute values",
     "graph { 1 -- 2 [label=<<b>x</b>>]; 2 -- 3 [label=<a<i>b<u>c</u></i>>] }",
     "3<Enter>x2 0<Enter>3 0<Enter>", "1-2 2-3"},
    {"DOT, node lists at either end of an edge", "graph { 1, 2 -- 3, 4:n; 4 }",
     "4<Enter>x3 4 0<Enter>3 4 0<Enter>0<Enter>", "1-3 1-4 2-3 2-4"},
    {"DOT, attribute macros, separators, a mark as a blank, ids joined across forms",
     "graph { node m = [a=b; c=d,] edge [] [e=f]\xEF\xBB\xBF 1 -- \"1\" + <3>; }",
     "13<Enter>x13 0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>0<Enter>"
     "0<Enter>0<Enter>0<Enter>",
     "1-13"},
};

TEST(GraphFile, GoodFilesGiveTheTypedGraph) {
  for (const GoodCase& c : kGood) {
    SCOPED_TRACE(c.name);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile("g", c.file, file, message)) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(EdgeList(file.graph), c.edges);

    const DialogueRun typed = RunKeys(kToCount + c.keys);
    ASSERT_FALSE(typed.ended);
    EXPECT_TRUE(
        SameGraph(file.vertexCount, file.graph, typed.state->vertexCount, typed.state->inputGraph));

    // The file's own typing, played at the prompts, gives the same graph and
    // leaves the program waiting at the picture prompt with nothing left over.
    const DialogueRun replayed = RunKeys(kToCount + KeysFor(file.typing));
    ASSERT_FALSE(replayed.ended);
    EXPECT_TRUE(SameGraph(file.vertexCount, file.graph, replayed.state->vertexCount,
                          replayed.state->inputGraph));
    EXPECT_EQ(replayed.state->startVertex, 0);
  }
}

TEST(GraphFile, TypedLinesStayWithinLineInput) {
  std::string complete = "255\n";
  for (int u = 1; u < 255; ++u) {
    for (int v = u + 1; v <= 255; ++v) complete += std::to_string(v) + " ";
    complete += "0\n";
  }
  GraphFile file;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("k255", complete, file, message)) << message;
  EXPECT_EQ(EdgeCount(file.vertexCount, file.graph), 255 * 254 / 2);
  std::size_t line = 0;
  for (const char c : file.typing) {
    line = c == '\r' ? 0 : line + 1;
    ASSERT_LE(line, 126u);
  }
}

// A DOT file and its typed twin: the same graph, the same typing.
TEST(GraphFile, DotAndItsTypedTwin) {
  const char* const kTwins[][2] = {
      {"graph { 1 -- 2; 2 -- 3 }", "3\n2 0\n3 0\n"},
      {"strict graph { 3 -- 1 -- 2 -- 3 -- 1 }", "3\n2 3 0\n3 0\n"},
      {"graph { 4; 1 -- {3 2} }", "4\n2 3 0\n0\n0\n"},
  };
  for (const auto& twin : kTwins) {
    SCOPED_TRACE(twin[0]);
    GraphFile dot;
    GraphFile typed;
    std::string message;
    ASSERT_TRUE(ReadGraphFile("dot", twin[0], dot, message)) << message;
    ASSERT_TRUE(ReadGraphFile("typed", twin[1], typed, message)) << message;
    EXPECT_EQ(dot.format, GraphFileFormat::kDot);
    EXPECT_EQ(typed.format, GraphFileFormat::kTyped);
    EXPECT_TRUE(SameGraph(dot.vertexCount, dot.graph, typed.vertexCount, typed.graph));
    EXPECT_EQ(dot.typing, typed.typing);
  }
}

struct BadCase {
  std::string file;
  const char* message;
};

const BadCase kBad[] = {
    // typed
    {"", "g.txt: the file is empty"},
    {"# only a comment\n\n", "g.txt: the file is empty but for blanks and comments"},
    {"0\n", "g.txt:1: the vertex count 0 is not in 1..255"},
    {"\n256\n", "g.txt:2: the vertex count 256 is not in 1..255"},
    {"-1", "g.txt:1: the vertex count -1 is not in 1..255"},
    {"3\n2 x 0\n", "g.txt:2: 'x' is not a number"},
    // Control bytes that are no blank: the number input would pass over Esc,
    // but a file holding one is no text typed at the prompts.
    {"3\n2 0\n3 0 \x1b[2J\n",
     "g.txt:3: a control character (0x1B) where only numbers and blanks belong"},
    {"3\n2\x01"
     "3 0\n3 0\n",
     "g.txt:2: a control character (0x01) where only numbers and blanks belong"},
    {std::string("3\n2 0\n\0", 7),
     "g.txt:3: a control character (0x00) where only numbers and blanks belong"},
    {"3\n2 0\n3\b 0\n", "g.txt:3: a control character (0x08) where only numbers and blanks belong"},
    {"3\n2\x7f 0\n3 0\n",
     "g.txt:2: a control character (0x7F) where only numbers and blanks belong"},
    {"3\n2 0\n3 0\n\x1f",
     "g.txt:4: a control character (0x1F) where only numbers and blanks belong"},
    {"1\x02", "g.txt:1: a control character (0x02) where only numbers and blanks belong"},
    {"3\n2 0\n3", "g.txt:3: the list of vertex 2 has no closing 0"},
    {"3\n2 0\n\n", "g.txt:3: the list of vertex 2 has no closing 0"},
    {"1 1", "g.txt:1: '1' after the vertex count 1 (one vertex has no list)"},
    {"3\n000000000000000000000000000000002 0\n",
     "g.txt:2: '000000000000000000000000000000002' is not a number (longer than 32 characters)"},
    {"3\n2#comment ends the token\n0 0 x", "g.txt:3: 'x' after the last list"},
    // DOT
    {"digraph { 1 -> 2 }",
     "g.txt:1: a directed graph ('digraph'): graphroute's graphs are undirected; --undirected "
     "reads every arc as an edge"},
    {"strict\ndigraph { 1 -> 2 }",
     "g.txt:2: a directed graph ('digraph'): graphroute's graphs are undirected; --undirected "
     "reads every arc as an edge"},
    {"graph {\n 1 -- 2\n 3 -- 3\n}", "g.txt:3: a self-loop at node 3"},
    {"graph {\n {1 2} --\n {2 3}\n}", "g.txt:2: a self-loop at node 2"},
    {"graph {\n 1 -> 2 }", "g.txt:2: '->' in an undirected graph (write '--')"},
    {"graph { 1 -- 2 }\ngraph { 3 }", "g.txt:2: 'graph' after the end of the graph"},
    {"graph { 1 -- 2 }}", "g.txt:1: '}' after the end of the graph"},
    {"graph {\n 1 -- 2\n", "g.txt:2: '}' missing at the end of the file"},
    {"graph {\n 1 -- 2 [color=red\n}", "g.txt:3: expected an attribute or ']', not '}'"},
    {"graph {\n 1 --\n}", "g.txt:3: expected a node or a subgraph after '--', not '}'"},
    {"graph { }", "g.txt:1: the graph has no nodes"},
    {"graph {\n /* open\n\n", "g.txt:2: comment '/*' not closed"},
    {"graph {\n \"1\n\n", "g.txt:2: string '\"' not closed"},
    {"graph {\n \"1\\\\\\\" }\n", "g.txt:2: string '\"' not closed"},
    {"graph { {200 255} -- {9 255} }", "g.txt:1: a self-loop at node 255"},
    {"graph { 1a }", "g.txt:1: '1a' is not a DOT id"},
    {"graph { 1 ! 2 }", "g.txt:1: unexpected character '!'"},
    {"/* x */ graf { }", "g.txt:1: expected 'graph' where the file has 'graf'"},
    {"graph { node 1 }", "g.txt:1: expected '[' after 'node', not '1'"},
    {"graph { subgraph -- 1 }", "g.txt:1: expected '{' after 'subgraph', not '--'"},
    {"graph { subgraph s { 1 }\n subgraph s -- 2 }",
     "g.txt:2: expected '{' after 'subgraph NAME', not '--'"},
    // DOT that Graphviz refuses
    {"graph {\n 1 \x01 }", "g.txt:2: a control character (0x01) outside a quoted string"},
    {"graph {\v1 }", "g.txt:1: a control character (0x0B) outside a quoted string"},
    {"graph { 1 [a] }", "g.txt:1: expected '=' after the attribute 'a', not ']'"},
    {"graph { 1 [,x=y] }", "g.txt:1: expected an attribute or ']', not ','"},
    {"graph { 1 [x=y,,] }", "g.txt:1: expected an attribute or ']', not ','"},
    {"graph { { ; 1 ;; } }", "g.txt:1: unexpected ';'"},
    {"graph { 1 ;; }", "g.txt:1: unexpected ';'"},
    {"graph { 1:graph }", "g.txt:1: expected a port after ':', not 'graph'"},
    {"graph { 1 -- 2:n:Edge }", "g.txt:1: expected a compass point after ':', not 'Edge'"},
    {"graph { 1 [label=node] }", "g.txt:1: expected a value after '=', not 'node'"},
    {"graph { subgraph strict { 1 } }", "g.txt:1: expected '{' after 'subgraph', not 'strict'"},
    {"graph { 1, }", "g.txt:1: expected a node after ',', not '}'"},
    {"graph { node x [a=b] }", "g.txt:1: expected '[' after 'node', not 'x'"},
    {"graph { \"1\" + 2 }", "g.txt:1: '+' not followed by a quoted string"},
    // a fault's line counted through strings over several lines
    {"graph {\n 1 [label=\"a\nb\"]\n 2 ! }", "g.txt:4: unexpected character '!'"},
    {"graph {\n 1 [label=\"a\\\nb\"]\n 2 ! }", "g.txt:4: unexpected character '!'"},
    {"graph {\n 1 [label=\"a\\\r\nb\"]\n 2 ! }", "g.txt:4: unexpected character '!'"},
    {"graph {\n 1 [label=<a\n<b>c\n</b>>]\n 2 ! }", "g.txt:5: unexpected character '!'"},
    {"graph {\n 1 [label=\"a\\\nb\" + <c\nd>]\n 2 ! }", "g.txt:5: unexpected character '!'"},
};

// Faults of the typed format in files that are edge lists all the same: read
// as typed they are refused as always; told by their content they are edge lists.
struct TypedFaultCase {
  const char* file;
  const char* typedMessage;
  int vertexCount;
  const char* edges;
};

const TypedFaultCase kTypedFaultsThatAreEdgeLists[] = {
    {"3\n2 3", "g.txt:2: the list of vertex 1 has no closing 0", 3, "2-3"},
    {"3 2147483648", "g.txt:1: '2147483648' is not a number", 2, "1-2"},
    {"3 $ 0", "g.txt:1: '$' is not a number", 2, "1-2"},
};

TEST(GraphFile, TypedFaultsThatReadAsEdgeLists) {
  for (const TypedFaultCase& c : kTypedFaultsThatAreEdgeLists) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(RefusalAs(GraphFileFormat::kTyped, "g.txt", c.file), c.typedMessage);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile("g.txt", c.file, file, message)) << message;
    EXPECT_EQ(file.format, GraphFileFormat::kEdges);
    EXPECT_EQ(file.vertexCount, c.vertexCount);
    EXPECT_EQ(EdgeList(file.graph), c.edges);
  }
}

TEST(GraphFile, BadFilesAreRefusedWithTheirLine) {
  for (const BadCase& c : kBad) {
    EXPECT_EQ(RefusalOf("g.txt", c.file), c.message) << c.file;
  }
}

// A file with nothing to read is said to be empty, whichever format reads it,
// chosen or told from its name or content; one with anything else in it is
// left to the format's own faults.
TEST(GraphFile, EmptyFilesAreSaidToBeEmptyInEveryFormat) {
  constexpr char kEmpty[] = ": the file is empty";
  constexpr char kBlank[] = ": the file is empty but for blanks and comments";
  const struct {
    std::string file;
    const char* typed;  // the message for the typed format and edge lists, after the name;
                        // null: not an empty file there
    const char* dot;    // for DOT
  } cases[] = {
      {"", kEmpty, kEmpty},
      {"\xEF\xBB\xBF", kEmpty, kEmpty},
      {" \n\t\r\n\n", kBlank, kBlank},
      {"\xEF\xBB\xBF\n# a comment\n  # and another", kBlank, kBlank},
      {"// a DOT comment\n/* and\n another */\n# a line", nullptr, kBlank},
      {"/* not closed\n", nullptr, ":1: comment '/*' not closed"},
  };
  const struct {
    const char* name;
    bool chosen;  // the format given, not told
    GraphFileFormat format;
  } readings[] = {
      {"g.txt", false, GraphFileFormat::kTyped}, {"g.edges", false, GraphFileFormat::kEdges},
      {"g.txt", true, GraphFileFormat::kTyped},  {"g.txt", true, GraphFileFormat::kEdges},
      {"g.txt", true, GraphFileFormat::kDot},
  };
  for (const auto& c : cases) {
    for (const auto& reading : readings) {
      SCOPED_TRACE(c.file + " as " + reading.name + (reading.chosen ? ", chosen" : ""));
      GraphFile file;
      std::string message;
      const bool read = reading.chosen
                            ? ReadGraphFileAs(reading.format, reading.name, c.file, file, message)
                            : ReadGraphFile(reading.name, c.file, file, message);
      // Told from the content, a file that starts with '/' is DOT.
      const bool dot =
          reading.format == GraphFileFormat::kDot ||
          (!reading.chosen && reading.format == GraphFileFormat::kTyped && c.file.starts_with('/'));
      const char* expected = dot ? c.dot : c.typed;
      if (expected != nullptr) {
        EXPECT_FALSE(read);
        EXPECT_EQ(message, reading.name + std::string(expected));
      } else {
        EXPECT_EQ(message.find("empty"), std::string::npos) << message;  // read or refused
      }
    }
  }
}

TEST(GraphFile, DeepNestingIsRefusedNotRecursedInto) {
  const std::string deep = "graph " + std::string(100000, '{');
  EXPECT_EQ(RefusalOf("deep.dot", deep), "deep.dot:1: subgraphs nested too deep");
}

// Two subgraphs of 127 and 128 nodes joined again and again: every node of
// one is a neighbour of every node of the other, and of no other node.
TEST(GraphFile, LargeSubgraphsJoinEveryPairOfTheirNodes) {
  std::string low = "subgraph a {";
  std::string high = "subgraph b {";
  for (int v = 1; v <= 127; ++v) low += " " + std::to_string(v);
  for (int v = 128; v <= 255; ++v) high += " " + std::to_string(v);
  std::string dot = "graph {\n";
  for (int i = 0; i < 50; ++i) dot += low + "} -- " + high + "}\n";
  GraphFile file;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("big.dot", dot + "}", file, message)) << message;
  EXPECT_EQ(file.vertexCount, 255);
  EXPECT_EQ(EdgeCount(file.vertexCount, file.graph), 127 * 128);
  for (int u = 1; u <= 255; ++u)
    for (int v = 1; v <= 255; ++v)
      ASSERT_EQ(HasNeighbour(file.graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v)),
                (u <= 127) != (v <= 127))
          << u << "-" << v;
}

// Many named subgraphs, each named twice: the second naming sees the first's nodes.
TEST(GraphFile, ManyNamedSubgraphsKeepTheirNodes) {
  constexpr int kNames = 20000;
  std::string dot = "graph {\n";
  for (int i = 0; i < kNames; ++i)
    dot += "subgraph s" + std::to_string(i) + " { " + std::to_string(i % 254 + 2) + " }\n";
  for (const int i : {0, 253, kNames - 1}) dot += "subgraph s" + std::to_string(i) + " {} -- 1\n";
  GraphFile file;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("named.dot", dot + "}", file, message)) << message;
  EXPECT_EQ(file.vertexCount, 255);
  EXPECT_EQ(EdgeList(file.graph), "1-2 1-189 1-255");  // s0 holds 2, s253 255, s19999 189
}

TEST(GraphFile, NamesAndTokensInMessagesAreShownSafely) {
  EXPECT_EQ(RefusalAs(GraphFileFormat::kTyped, "a\x1b]0;x\x07.txt",
                      "3 \x9b"
                      "2J"),
            "a?]0;x?.txt:1: '?2J' is not a number");
}

}  // namespace

namespace {

std::string Example(const std::string& name) {
  return ReadWholeFile(std::string(EXAMPLES_DIR) + "/" + name);
}

// The examples folder: every file reads, each DOT file and its typed twin agree.
TEST(GraphFile, ExamplesReadAndTheirTwinsAgree) {
  struct Twins {
    const char* dot;
    const char* typed;
    int edges;
  };
  for (const Twins& twins :
       {Twins{"example-pass.dot", "example-pass.txt", 2}, Twins{"towns.dot", "towns.txt", 10}}) {
    SCOPED_TRACE(twins.dot);
    GraphFile dot;
    GraphFile typed;
    std::string message;
    ASSERT_TRUE(ReadGraphFile(twins.dot, Example(twins.dot), dot, message)) << message;
    ASSERT_TRUE(ReadGraphFile(twins.typed, Example(twins.typed), typed, message)) << message;
    EXPECT_TRUE(SameGraph(dot.vertexCount, dot.graph, typed.vertexCount, typed.graph));
    EXPECT_EQ(EdgeCount(dot.vertexCount, dot.graph), twins.edges);
  }
  GraphFile complete;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("complete-255.txt", Example("complete-255.txt"), complete, message))
      << message;
  EXPECT_EQ(complete.vertexCount, 255);
  EXPECT_EQ(EdgeCount(complete.vertexCount, complete.graph), 255 * 254 / 2);
}

}  // namespace
