// The readers of CSV/TSV edge tables, NetworkX's two adjacency lists, Pajek
// and DIMACS: what each reads, and each fault at its line.
#include <gtest/gtest.h>

#include <string>

#include "graph/files/graph_file.h"
#include "graph_file_refusal.h"

namespace {

struct FormatCase {
  const char* name;  // the file's name, which tells its format
  std::string file;
  const char* outcome;  // OutcomeOf's
};

void ExpectOutcomes(const FormatCase* cases, std::size_t count,
                    const GraphReadOptions& options = {}) {
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(OutcomeOf(cases[i].name, cases[i].file, options), cases[i].outcome)
        << cases[i].name << ": " << cases[i].file;
}

const FormatCase kCsv[] = {
    // Quoting as RFC 4180: the delimiter, blanks, quotes and line breaks of
    // ignored columns inside quotes.
    {"g.csv", "source,target\n\"Strozzi, the elder\",\"say \"\"hi\"\"\"\n",
     "2: 1-2 | 1:Strozzi, the elder 2:say \"hi\""},
    {"g.csv", "Source,Target,Label\na,b,\"two\nlines\"\nb,c,x\n", "3: 1-2 2-3 | 1:a 2:b 3:c"},
    // The delimiter the first row holds most of; a header in any case, its
    // ends in any columns, the others passed over by name.
    {"g.csv", "Id;From;To;Weight\r\n1;a;b;0,5\r\n2;b;c;1\r\n", "3: 1-2 2-3 | 1:a 2:b 3:c"},
    {"g.tsv", "NODE1\tnode2\nx y\tz\n", "2: 1-2 | 1:x y 2:z"},
    {"g.csv", "u,v\n1,2\n2,3\n3,1\n1,2\n", "3: 1-2 1-3 2-3"},
    {"g.csv", "0,1\n1,2\n", "3: 1-2 2-3 | 1:0 2:1 3:2"},
    // Without a header: the first two columns, and only numbers after them.
    {"g.csv", "a, b ,2.5\n", "2: 1-2 | 1:a 2:b"},
    {"g.csv", "a,b,c\n",
     "g.csv:1: 'c' in column 3, which no header names: without one only numbers (a weight) may "
     "follow the two vertex ids"},
    {"g.csv", "a,a\n", "g.csv:1: a self-loop at vertex 'a'"},
    {"g.csv", "a,b\nc\n", "g.csv:2: 1 column where an edge needs 2"},
    {"g.csv", "source,target\na,b,c\n", "g.csv:2: 3 columns where the header names 2"},
    {"g.csv", "a,\"b\n", "g.csv:1: a quoted field opened here is not closed"},
    {"g.csv", "a,\"b\"c\n", "g.csv:1: text after the closing quote of a field"},
    {"g.csv", "a,b\"c\n", "g.csv:1: a quote inside a field that does not start with one"},
    {"g.csv", "a,\"b\nc\"\n", "g.csv:1: a vertex id holding a line break"},
    {"g.csv", "a,b\n,c\n", "g.csv:2: an empty vertex id in column 1"},
    {"g.csv", "Id,Label\n1,a\n",
     "g.csv:1: a row of column names that names no edge ends (such as Source and Target, or "
     "from and to): a node table?"},
    {"g.csv", "from,to\n", "g.csv:1: no edges: only the header row of a comma-separated table"},
    {"g.csv", "a\nb\n", "g.csv:1: no comma, semicolon or tab on the first row to part its columns"},
    {"g.csv", "a,b\x01\n", "g.csv:1: a control character (0x01) in a vertex id"},
};

TEST(CsvTable, ReadsAndFaults) {
  ExpectOutcomes(kCsv, std::size(kCsv));
}

const FormatCase kAdjlists[] = {
    // NetworkX's write_adjlist: each edge once, isolated vertices alone.
    {"g.adjlist", "#/usr/bin/python3\n# comment\n0 1 2\n1 2\n2\n3\n",
     "4: 1-2 1-3 2-3 | 1:0 2:1 3:2 4:3"},
    // Its write_multiline_adjlist, with the edges' data dicts.
    {"g.adjlist", "a 2\nb {}\nc {'weight': 2}\nb 1\nc {}\nc 0\nd 0\n",
     "4: 1-2 1-3 2-3 | 1:a 2:b 3:c 4:d"},
    // Both forms, one graph: read.
    {"g.adjlist", "1 1\n2\n", "2: 1-2"},
    // Both forms, two graphs: refused with both choices.
    {"g.adjlist", "a 2\nb\nc\n",
     "g.adjlist:1: reads as an adjacency list (4 vertices, 1 edge) and as a multi-line one (3 "
     "vertices, 2 edges): give --format adjlist or --format multiline-adjlist"},
    {"g.adjlist", "a a\n", "g.adjlist:1: a self-loop at vertex 'a'"},
    {"g.adjlist", "a: b\n",
     "g.adjlist:1: 'a:' ends with ':': write a vertex and its neighbours without the colon"},
};

TEST(AdjacencyList, BothFormsAndTheChoiceBetweenThem) {
  ExpectOutcomes(kAdjlists, std::size(kAdjlists));
  // Chosen by name, each form reads as itself.
  EXPECT_EQ(RefusalAs(GraphFileFormat::kAdjlist, "g", "a 2\nb\nc\n"), "(read)");
  EXPECT_EQ(RefusalAs(GraphFileFormat::kMultilineAdjlist, "g", "a 2\nb\nc\n"), "(read)");
  EXPECT_EQ(RefusalAs(GraphFileFormat::kMultilineAdjlist, "g", "a 3\nb\nc\n"),
            "g:3: vertex 'a' has the degree 3 on line 1, but only 2 neighbour lines follow");
  EXPECT_EQ(RefusalAs(GraphFileFormat::kMultilineAdjlist, "g", "a 1\nb 7\n"),
            "g:2: '7' after the neighbour 'b' is not understood: only its edge's {...} data dict "
            "may follow");
  EXPECT_EQ(RefusalAs(GraphFileFormat::kMultilineAdjlist, "g", "a b c\n"),
            "g:1: a vertex's line is 'VERTEX DEGREE', its neighbours on the DEGREE lines after "
            "it; here 'a b c'");
  EXPECT_EQ(RefusalAs(GraphFileFormat::kAdjlist, "g", "a {}\n"),
            "g:1: '{}' is a data dict, not a vertex id: a multi-line adjacency list? (--format "
            "multiline-adjlist)");
}

const FormatCase kPajek[] = {
    // NetworkX's write_pajek: labels, then drawing; edges with weights.
    {"g.net",
     "*vertices 3\n1 0 0.0 0.0 ellipse\n2 1 0.0 0.0 ellipse\n3 2 0.0 0.0 ellipse\n"
     "*edges\n1 2 1.0\n2 3 1.0\n",
     "3: 1-2 2-3 | 1:0 2:1 3:2"},
    // igraph's: no vertex lines, the vertices their numbers.
    {"g.net", "*Vertices 4\n*Edges\n1 2\n3 4\n", "4: 1-2 3-4"},
    // Quoted labels, comments, a project file's partition passed over, an edge given twice.
    {"g.paj",
     "% made by hand\n*Network towns\n*Vertices 3\n1 \"Nizhny Novgorod\" ic Red\n"
     "2 \"Kazan\"\n*Edgeslist\n1 2 3\n*Edges\n2 1\n*Partition p\n*Vertices 3\n1\n2\n1\n",
     "3: 1-2 1-3 | 1:Nizhny Novgorod 2:Kazan 3:3"},
    {"g.net", "*Vertices 2\n*Arcs\n1 2\n",
     "g.net:2: '*Arcs': a directed network; graphroute's graphs are undirected, and --undirected "
     "reads each arc as an edge"},
    {"g.net", "*Vertices 3\n*Edges\n1 4\n",
     "g.net:3: '4' is not a vertex number in 1..3, as *Vertices on line 1 gives"},
    {"g.net", "*Vertices 3\n*Edges\n2 2\n", "g.net:3: a self-loop at vertex 2"},
    {"g.net", "*Vertices 3\n1 \"a\n", "g.net:2: a quoted label not closed on its line"},
    {"g.net", "*Vertices 3\n1 x\n3 x\n", "g.net:3: vertex 3 is called 'x', as vertex 1 is"},
    // A label that is another vertex's number.
    {"g.net", "*Vertices 3\n1 2\n", "g.net:1: vertex 2 is called 2, as vertex 1 is"},
    {"g.net", "*Vertices 256\n", "g.net:1: the vertex count 256 is not in 1..255"},
    {"g.net", "*Edges\n1 2\n", "g.net:1: '*Edges' before *Vertices"},
    {"g.net", "*Vertices 2\n*Matrix\n0 1\n1 0\n",
     "g.net:2: a *Matrix section, which graphroute does not read: give the edges as *Edges or "
     "*Edgeslist"},
    {"g.net", "*Vertices 2\n*Edges\n1 2\n*Vertices 2\n",
     "g.net:4: a second *Vertices (the first on line 1): graphroute reads one graph a file"},
    {"g.net", "*Network a\n*Vertices 2\n*Network b\n",
     "g.net:3: a second network: graphroute reads one graph a file"},
};

TEST(Pajek, ReadsAndFaults) {
  ExpectOutcomes(kPajek, std::size(kPajek));
}

// Arcs are edges with --undirected; both ways round are one edge.
TEST(Pajek, ArcsReadAsEdgesWhenAsked) {
  const std::string arcs = "*Vertices 3\n*Arcs\n1 2\n2 1\n*Arcslist\n3 1 2\n";
  EXPECT_EQ(OutcomeOf("g.net", arcs, {.undirected = true}), "3: 1-2 1-3 2-3");
  EXPECT_EQ(OutcomeOf("g", arcs, {.undirected = true}), "3: 1-2 1-3 2-3");
  EXPECT_EQ(OutcomeOf("g", arcs),
            "g:2: '*Arcs': a directed network; graphroute's graphs are undirected, and "
            "--undirected reads each arc as an edge");
}

const FormatCase kDimacs[] = {
    {"g.col", "c myciel3\nc\np edge 5 3\ne 1 2\ne 2 3\ne 5 1\nn 1 7\n", "5: 1-2 1-5 2-3"},
    // Each edge from both ends: M counts the edges, or the lines.
    {"g.dimacs", "p col 3 2\ne 1 2\ne 2 1\ne 2 3\ne 3 2\n", "3: 1-2 2-3"},
    {"g.dimacs", "p col 3 4\ne 1 2\ne 2 1\ne 2 3\ne 3 2\n", "3: 1-2 2-3"},
    {"g.col", "p edge 3 3\ne 1 2\n",
     "g.col:1: the problem line gives 3 edges, and the file has 1 edge lines (1 edge)"},
    {"g.col", "p sp 3 1\na 1 2 4\n",
     "g.col:1: the problem 'sp' is not an undirected graph's: graphroute reads 'p edge N M' and "
     "'p col N M'"},
    {"g.col", "e 1 2\n", "g.col:1: 'e' before the problem line"},
    {"g.col", "p edge 3 1\ne 1 4\n",
     "g.col:2: '4' where a vertex number in 1..3 belongs, as the problem line 1 gives"},
    {"g.col", "p edge 3 1\ne 2 2\n", "g.col:2: a self-loop at vertex 2"},
    {"g.col", "p edge 3 1\ne 1 2 5\n", "g.col:2: '5' at the end of the line is not understood"},
    {"g.col", "p edge 3 1\nx 1 2\n", "g.col:2: 'x' starts no DIMACS line (c, p, e or n)"},
    {"g.col", "p edge 300 1\n", "g.col:1: the vertex count 300 is not in 1..255"},
    {"g.col", "p edge 3 1\np edge 3 1\n", "g.col:2: a second problem line (the first on line 1)"},
    {"g.col", "c only\nc comments\n", "g.col: the file is empty but for blanks and comments"},
    {"g.col", "e 1 2\nc x\n", "g.col:1: 'e' before the problem line"},
};

TEST(Dimacs, ReadsAndFaults) {
  ExpectOutcomes(kDimacs, std::size(kDimacs));
}

// The format is told by --format first, then the ending, then the first
// meaningful line; the names --format takes are the table's.
TEST(GraphFormats, ToldByNameEndingAndLook) {
  const struct {
    const char* format;
    GraphFileFormat expected;
  } named[] = {{"csv", GraphFileFormat::kCsv},
               {"adjlist", GraphFileFormat::kAdjlist},
               {"pajek", GraphFileFormat::kPajek},
               {"dimacs", GraphFileFormat::kDimacs},
               {"multiline-adjlist", GraphFileFormat::kMultilineAdjlist}};
  for (const auto& c : named) {
    GraphFileFormat format = GraphFileFormat::kTyped;
    EXPECT_TRUE(FormatNamed(c.format, format)) << c.format;
    EXPECT_EQ(format, c.expected) << c.format;
  }
  const struct {
    const char* name;
    const char* file;
    GraphFileFormat format;
  } told[] = {
      {"G.CSV", "a,b\n", GraphFileFormat::kCsv},
      {"g.TSV", "a\tb\n", GraphFileFormat::kCsv},
      {"g.Net", "*Vertices 2\n", GraphFileFormat::kPajek},
      {"g", "\n  # a note\n*Network x\n*Vertices 2\n", GraphFileFormat::kPajek},
      {"g.txt", "\xEF\xBB\xBFp edge 2 1\ne 1 2\n", GraphFileFormat::kDimacs},
      {"g", "c x\np col 2 1\ne 1 2\n", GraphFileFormat::kDimacs},
      // "c d" and "p q" are edges, not the start of DIMACS.
      {"g", "c d\n", GraphFileFormat::kEdges},
      {"g", "p q\n", GraphFileFormat::kEdges},
      {"g.gml", "graph [ ]", GraphFileFormat::kGml},
      {"g", "graph [\n node [ id 1 ]\n]", GraphFileFormat::kGml},
      {"g", "graph {\n 1 -- 2 }", GraphFileFormat::kDot},
      {"g.graphml", "<graphml/>", GraphFileFormat::kGraphml},
      {"g", "<?xml version=\"1.0\"?>\n<graphml/>", GraphFileFormat::kGraphml},
  };
  for (const auto& c : told) {
    GraphFile file;
    std::string message;
    ReadGraphFile(c.name, c.file, file, message);
    EXPECT_EQ(file.format, c.format) << c.name << ": " << c.file << " " << message;
  }
  // --format wins over the ending.
  EXPECT_EQ(RefusalAs(GraphFileFormat::kEdges, "g.csv", "a b\n"), "(read)");
}

}  // namespace
