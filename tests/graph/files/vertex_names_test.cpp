// Vertices by any id, in DOT and edge lists: how the ids are numbered, which
// names are kept, the 256th vertex refused, and edge lists read as typed
// twins read.
#include "graph/vertex_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dialogue/dialogue_scripts.h"
#include "graph/files/graph_file.h"
#include "graph_file_refusal.h"
#include "picture/vertex_label.h"
#include "support/scratch_files.h"

namespace {

// "v:name v:name ..." for a named graph, "" for one known by its numbers.
std::string NamesOf(const GraphFile& file) {
  if (!file.names.named) return "";
  std::string names;
  for (int v = 1; v <= file.vertexCount; ++v)
    names += (v > 1 ? " " : "") + std::to_string(v) + ":" +
             VertexLabel(file.names, static_cast<uint8_t>(v));
  return names;
}

struct NamedCase {
  const char* name;
  const char* file;
  int vertexCount;
  const char* edges;
  const char* names;
};

const NamedCase kNamed[] = {
    // Numbers 1..255: the vertices themselves, the count the highest, no names.
    {"DOT, numbers 1..255", "graph { 5 -- 2 }", 5, "2-5", ""},
    {"edges, numbers 1..255", "5 2\n2 3\n", 5, "2-3 2-5", ""},
    // From 0 up: ascending from 1, whatever order they come in.
    {"DOT, from 0", "graph { 3 -- 0 -- 10 }", 3, "1-2 1-3", "1:0 2:3 3:10"},
    {"DOT, 0 alone", "graph { 0 }", 1, "", "1:0"},
    {"DOT, above 255", "graph {\n\n 256 -- 1000 -- 300 }", 3, "1-3 2-3", "1:256 2:300 3:1000"},
    {"edges, from 0 as NetworkX writes them", "1 2 {}\n0 1 {}\n9 0 {'weight': 3}\n", 4,
     "1-2 1-4 2-3", "1:0 2:1 3:2 4:9"},
    // Anything else: in order of first appearance, as Graphviz keeps nodes.
    {"DOT, a name among numbers", "graph {\n 1 -- a\n}", 2, "1-2", "1:1 2:a"},
    {"DOT, names", "graph { b -- a; 1 -- b }", 3, "1-2 1-3", "1:b 2:a 3:1"},
    {"DOT, 07 and 7 are two nodes", "graph { 07 -- 7 }", 2, "1-2", "1:07 2:7"},
    {"DOT, signs and fractions", "graph { -1 -- 1.5 -- .5 }", 3, "1-2 2-3", "1:-1 2:1.5 3:.5"},
    {"DOT, quoted names with blanks, one node however quoted",
     "graph { \"Nizhny Novgorod\" -- Moscow -- \"Nizhny \" + \"Novgorod\"; \"Moscow\" }", 2, "1-2",
     "1:Nizhny Novgorod 2:Moscow"},
    {"DOT, a line end in a name is shown cleaned", "graph { \"x\ny\" -- z }", 2, "1-2",
     "1:x?y 2:z"},
    {"DOT, UTF-8 names", "graph { Москва -- Тверь }", 2, "1-2", "1:Москва 2:Тверь"},
    {"edges, names", "run intr\n# a comment\n\nintr runbl  5\nrunbl run\n", 3, "1-2 1-3 2-3",
     "1:run 2:intr 3:runbl"},
    {"edges, a name among numbers", "1 2\n2 x\n", 3, "1-2 2-3", "1:1 2:2 3:x"},
};

TEST(VertexNames, IdsAreNumberedByNumberFromZeroOrByFirstAppearance) {
  for (const NamedCase& c : kNamed) {
    SCOPED_TRACE(c.name);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile("g", c.file, file, message)) << message;
    EXPECT_EQ(file.vertexCount, c.vertexCount);
    EXPECT_EQ(EdgeList(file.graph), c.edges);
    EXPECT_EQ(NamesOf(file), c.names);

    // The typing stands for the graph by its numbers, as the dialogue takes it.
    EXPECT_EQ(TypingEdgesOf(file), c.edges);
  }
}

// n distinct ids "v0".."v{n-1}", one edge a line from a hub, in the format asked.
std::string ManyIds(int n, bool dot) {
  std::string text = dot ? "graph {\n" : "";
  for (int i = 1; i < n; ++i)
    text += dot ? "hub -- v" + std::to_string(i) + "\n" : "hub v" + std::to_string(i) + "\n";
  return text + (dot ? "}\n" : "");
}

TEST(VertexNames, A256thVertexIsRefusedWithItsLine) {
  for (const bool dot : {true, false}) {
    SCOPED_TRACE(dot ? "DOT" : "edges");
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile("g", ManyIds(255, dot), file, message)) << message;
    EXPECT_EQ(file.vertexCount, 255);
    EXPECT_EQ(VertexLabel(file.names, 255), "v254");
    // The 256th name stands on line 255 of both, the DOT file's first line being its header.
    EXPECT_FALSE(ReadGraphFile("g", ManyIds(256, dot), file, message));
    EXPECT_EQ(message, dot ? "g:256: node 'v255' would be a 256th vertex (at most 255)"
                           : "g:255: vertex 'v255' would be a 256th vertex (at most 255)");
  }
  // 0..255 are 256 numbers: too many as well.
  std::string numbers;
  for (int v = 1; v <= 255; ++v) numbers += "0 " + std::to_string(v) + "\n";
  GraphFile file;
  std::string message;
  EXPECT_FALSE(ReadGraphFile("g", "graph {\n" + numbers + "}", file, message));
  EXPECT_EQ(message, "g:256: node '255' would be a 256th vertex (at most 255)");
  // 1..255 read as ever.
  ASSERT_TRUE(ReadGraphFile("g", "1 255\n", file, message)) << message;
  EXPECT_EQ(file.vertexCount, 255);
  EXPECT_FALSE(file.names.named);
}

TEST(VertexNames, LongNamesAreCutAtACharacterAndStillFound) {
  const std::string longName(70, 'a');
  const std::string cyrillic = std::string(63, 'b') + "Ж";  // the cut would split Ж
  const std::string other = std::string(70, 'a') + "z";     // agrees with longName as kept
  GraphFile file;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("g", longName + " short\nshort " + cyrillic + "\n", file, message))
      << message;
  EXPECT_EQ(VertexLabel(file.names, 1), std::string(64, 'a') + "...");
  EXPECT_EQ(VertexLabel(file.names, 3), std::string(63, 'b') + "...");
  EXPECT_EQ(FindVertexByName(file.names, file.vertexCount, longName), 1);
  EXPECT_EQ(FindVertexByName(file.names, file.vertexCount, "short"), 2);
  EXPECT_EQ(FindVertexByName(file.names, file.vertexCount, cyrillic), 3);
  EXPECT_EQ(FindVertexByName(file.names, file.vertexCount, std::string(64, 'a')), 0);
  EXPECT_EQ(FindVertexByName(file.names, file.vertexCount, "shor"), 0);
  ASSERT_TRUE(ReadGraphFile("g", longName + " " + other + "\n", file, message)) << message;
  EXPECT_EQ(FindVertexByName(file.names, file.vertexCount, longName), -1);
}

const char* const kEdgeListFaults[][2] = {
    {"1 2\n3\n", "g.edges:2: '3' alone on its line: an edge is two vertex ids"},
    {"run\n", "g.edges:1: 'run' alone on its line: an edge is two vertex ids"},
    {"3\n4\n1 2\n", "g.edges:2: '4' alone on its line: an edge is two vertex ids"},
    {"1 2\n2 2 {}\n", "g.edges:2: a self-loop at vertex 2"},
    {"a b\nb a\nc c\n", "g.edges:3: a self-loop at vertex 'c'"},
    {"0\n1 2\n", "g.edges:1: the vertex count 0 is not in 1..255"},
    {"# count\n256\n1 2\n", "g.edges:2: the vertex count 256 is not in 1..255"},
    {"4\n1 2\n\n2 5\n",
     "g.edges:4: vertex 5 is not a number in 1..4, as the vertex count on line 1 asks"},
    {"4\n1 2\n0 1\n",
     "g.edges:3: vertex 0 is not a number in 1..4, as the vertex count on line 1 asks"},
    {"3\nrun intr\n",
     "g.edges:2: vertex 'run' is not a number in 1..3, as the vertex count on line 1 asks"},
    {"# nothing\n\n", "g.edges: the file is empty but for blanks and comments"},
    {"", "g.edges: the file is empty"},
    // Control bytes are no blanks here either; in a comment they pass.
    {"1 2\n2\x01"
     "3\n",
     "g.edges:2: a control character (0x01) where only vertex ids and blanks belong"},
    {"1 2\x1b[2J\n",
     "g.edges:1: a control character (0x1B) where only vertex ids and blanks belong"},
    {"1 2 # \x07\n2 3\x08\n",
     "g.edges:2: a control character (0x08) where only vertex ids and blanks belong"},
};

TEST(EdgeList, FaultsAreRefusedWithTheirLine) {
  for (const auto& fault : kEdgeListFaults) {
    EXPECT_EQ(RefusalOf("g.edges", fault[0]), fault[1]) << fault[0];
  }
}

// Edge lists and the typed twins of their graphs: the same graph, the same typing.
TEST(EdgeList, AnEdgeListAndItsTypedTwin) {
  const char* const kTwins[][2] = {
      {"1 2\n2 3\n", "3\n2 0\n3 0\n"},
      {"# lone 4 and 5\n5\n2 1\n3 1 7.5\n", "5\n2 3 0\n0\n0\n0\n"},
      {"\xEF\xBB\xBF"
       "2 1\r\n",
       "2\n2 0\n"},
      {"1\n", "1\n"},
  };
  for (const auto& twin : kTwins) {
    SCOPED_TRACE(twin[0]);
    GraphFile edges;
    GraphFile typed;
    std::string message;
    ASSERT_TRUE(ReadGraphFileAs(GraphFileFormat::kEdges, "e", twin[0], edges, message)) << message;
    ASSERT_TRUE(ReadGraphFile("t", twin[1], typed, message)) << message;
    EXPECT_EQ(edges.vertexCount, typed.vertexCount);
    EXPECT_EQ(EdgeList(edges.graph), EdgeList(typed.graph));
    EXPECT_EQ(edges.typing, typed.typing);
    EXPECT_FALSE(edges.names.named);
  }
}

// Which reader a file gets: DOT by its keyword, typed when it reads as typed,
// else an edge list; the name *.edgelist or *.edges, or the format asked, first.
TEST(EdgeList, TheFormatIsToldByNameContentOrChoice) {
  struct Case {
    const char* name;
    const char* file;
    GraphFileFormat format;
    const char* edges;
  };
  const Case kCases[] = {
      {"g", "2\n2 0\n", GraphFileFormat::kTyped, "1-2"},
      {"g", "1 2\n2 3\n", GraphFileFormat::kEdges, "1-2 2-3"},
      {"g", "graph { 1 -- 2 }", GraphFileFormat::kDot, "1-2"},
      {"g", "3 2 3 0 0\n", GraphFileFormat::kTyped, "1-2 1-3"},
      {"g.edgelist", "3 2 3 0 0\n", GraphFileFormat::kEdges, "2-3"},
      {"G.EDGES", "4 3\n", GraphFileFormat::kEdges, "3-4"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.file);
    GraphFile file;
    std::string message;
    ASSERT_TRUE(ReadGraphFile(c.name, c.file, file, message)) << message;
    EXPECT_EQ(file.format, c.format);
    EXPECT_EQ(EdgeList(file.graph), c.edges);
  }
  GraphFileFormat format = GraphFileFormat::kTyped;
  EXPECT_TRUE(FormatNamed("edges", format));
  EXPECT_EQ(format, GraphFileFormat::kEdges);
  EXPECT_TRUE(FormatNamed("dot", format));
  EXPECT_EQ(format, GraphFileFormat::kDot);
  EXPECT_TRUE(FormatNamed("typed", format));
  EXPECT_EQ(format, GraphFileFormat::kTyped);
  EXPECT_FALSE(FormatNamed("Edges", format));
  EXPECT_FALSE(FormatNamed("", format));
}

// Neither format reads it: the fault of the one that read further, typed on a tie.
TEST(EdgeList, AFileNeitherReadsGetsTheFurtherFault) {
  const char* const kCases[][2] = {
      {"1 2\n2 3\n4\n", "g:3: '4' alone on its line: an edge is two vertex ids"},
      {"3\n2 x 0\n", "g:2: 'x' is not a number"},
      {"1 1", "g:1: '1' after the vertex count 1 (one vertex has no list)"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(RefusalOf("g", c[0]), c[1]) << c[0];
  }
}

std::string Example(const std::string& name) {
  return ReadWholeFile(std::string(EXAMPLES_DIR) + "/" + name);
}

TEST(EdgeList, TheTownsEdgeListIsTheTownsGraph) {
  GraphFile edges;
  GraphFile typed;
  std::string message;
  ASSERT_TRUE(ReadGraphFile("towns.edgelist", Example("towns.edgelist"), edges, message))
      << message;
  ASSERT_TRUE(ReadGraphFile("towns.txt", Example("towns.txt"), typed, message)) << message;
  EXPECT_EQ(edges.format, GraphFileFormat::kEdges);
  EXPECT_EQ(edges.vertexCount, typed.vertexCount);
  EXPECT_EQ(EdgeList(edges.graph), EdgeList(typed.graph));
  EXPECT_EQ(edges.typing, typed.typing);
  EXPECT_FALSE(edges.names.named);
}

}  // namespace
