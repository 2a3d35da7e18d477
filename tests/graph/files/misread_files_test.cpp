// Files that were once read as another graph than the one in them, and
// reported as read: each is now the graph its writer meant, or refused with a
// message about the format it is. The fixtures are the smallest files of the
// kinds that were misread.
#include <gtest/gtest.h>

#include <string>

#include "graph/files/graph_file.h"
#include "graph_file_refusal.h"

namespace {

struct MisreadCase {
  const char* what;
  const char* name;
  std::string file;
  const char* outcome;  // OutcomeOf's
};

const MisreadCase kMisread[] = {
    {"DIMACS by its ending", "myciel.col", "c a comment\np edge 4 3\ne 1 2\ne 2 3\ne 3 4\n",
     "4: 1-2 2-3 3-4"},
    {"DIMACS by its problem line", "g", "c a comment\np edge 3 2\ne 1 2\ne 2 3\n", "3: 1-2 2-3"},
    {"a source target header in an edge list", "g.txt", "source target\na b\nb c\n",
     "g.txt:1: 'source target' is a line of column names: a table with a header is read as CSV "
     "(the ending .csv or .tsv, or --format csv)"},
    {"the same as CSV", "g.csv", "source,target\na,b\nb,c\n", "3: 1-2 2-3 | 1:a 2:b 3:c"},
    {"DOT's edges in an edge list", "g", "a -- b\nb -- c\n",
     "g:1: '--' joins two ids as DOT does: a DOT file starts with 'graph {' (or give --format "
     "dot)"},
    {"a multi-line adjacency list as an edge list", "g.edgelist", "a 2\nb {}\nc {}\nb 1\nc {}\n",
     "g.edgelist:2: '{}' where the second vertex id belongs: a multi-line adjacency list? "
     "(--format multiline-adjlist)"},
    {"the same as .adjlist", "g.adjlist", "a 2\nb {}\nc {}\nb 1\nc {}\n",
     "3: 1-2 1-3 2-3 | 1:a 2:b 3:c"},
    {"colons after the vertex", "g", "1: 2 3\n2: 3\n",
     "g:1: '1:' ends with ':': a line 'VERTEX: NEIGHBOURS' is no edge; without the colons it is "
     "an adjacency list (--format adjlist)"},
    {"tab-separated names with blanks", "g", "Evelyn Jefferson\tE1\nLaura Mandeville\tE1\n",
     "g:1: tab-separated columns hold names with blanks: a TSV table is read as such (the ending "
     ".tsv, or --format csv)"},
    {"the same as TSV", "women.tsv", "Evelyn Jefferson\tE1\nLaura Mandeville\tE1\n",
     "3: 1-2 2-3 | 1:Evelyn Jefferson 2:E1 3:Laura Mandeville"},
    {"a 0/1 adjacency matrix", "g", "0 1 0\n1 0 1\n0 1 0\n",
     "g:1: 3 rows of 3 numbers: an adjacency matrix, which graphroute does not read; write one "
     "edge a line"},
    {"a matrix whose diagonal is not 0", "g", "1 1 0\n1 0 1\n0 1 0\n",
     "g:1: 3 rows of 3 numbers: an adjacency matrix, which graphroute does not read; write one "
     "edge a line"},
    {"a weighted matrix", "g.edges", "0 2.5 0\n2.5 0 1\n0 1 0\n",
     "g.edges:1: 3 rows of 3 numbers: an adjacency matrix, which graphroute does not read; write "
     "one edge a line"},
    {"a CSV table without its ending", "g", "source,target\nAcciaiuoli,Medici\n",
     "g:1: 'source,target' alone on its line: an edge is two vertex ids; columns separated by "
     "commas or semicolons are read as CSV (the ending .csv, or --format csv)"},
    {"a third column no writer gives", "g", "a b c\n",
     "g:1: 'c' after the two vertex ids is not understood: only numbers (a weight), a {...} data "
     "dict or key=value pairs may follow them"},
    {"Pajek after comment lines", "g", "% by hand\n%\n*Vertices 2\n*Edges\n1 2\n", "2: 1-2"},
    {"a Pajek section in an edge list", "g.edges", "1 2\n*Edges 3\n",
     "g.edges:2: '*Edges' starts a Pajek section: Pajek networks are read as such (the ending "
     ".net, or --format pajek)"},
    // igraph's LGL: its "# VERTEX" lines are comments to the other formats.
    {"LGL", "g", "# a\nb\nc 2.0\n# b\nc\n",
     "g: this is LGL, which graphroute does not read; see --help for the formats"},
    {"LGL with every weight given", "g", "# a\nb 1.0\nc 2.0\n# b\nc 1.5\n",
     "g: this is LGL, which graphroute does not read; see --help for the formats"},
    {"an edge list after one-word comments", "g", "# edges\na b\n# more\nc d\n",
     "4: 1-2 3-4 | 1:a 2:b 3:c 4:d"},
    {"NCOL, an edge list by another name", "g.ncol", "a b 2.0\nb c\n", "3: 1-2 2-3 | 1:a 2:b 3:c"},
    {"Matrix Market", "g", "%%MatrixMarket matrix coordinate pattern symmetric\n3 3 2\n2 1\n3 2\n",
     "g: this is Matrix Market, which graphroute does not read; see --help for the formats"},
    {"graph6", "g", ">>graph6<<Bw\n",
     "g: this is graph6, which graphroute does not read; see --help for the formats"},
    {"sparse6 by its ending", "g.s6", ":Bc\n",
     "g.s6: this is sparse6, which graphroute does not read; see --help for the formats"},
};

TEST(MisreadFiles, EachIsItsGraphOrRefusedAsWhatItIs) {
  for (const MisreadCase& c : kMisread) EXPECT_EQ(OutcomeOf(c.name, c.file), c.outcome) << c.what;
}

// NetworkX's node-link JSON gave an edge between '{"directed":' and 'false,'.
// It goes to the JSON reader now, whatever that makes of it.
TEST(MisreadFiles, NodeLinkJsonIsNeverAnEdgeList) {
  const std::string json =
      "{\"directed\": false, \"multigraph\": false, \"graph\": {}, \"nodes\": [{\"id\": 0}, "
      "{\"id\": 1}], \"links\": [{\"source\": 0, \"target\": 1}]}";
  for (const char* name : {"g.json", "g"}) {
    GraphFile file;
    std::string message;
    ReadGraphFile(name, json, file, message);
    EXPECT_EQ(file.format, GraphFileFormat::kJson) << name;
    EXPECT_EQ(message.find("directed\":"), std::string::npos) << message;
    if (message.empty()) {
      EXPECT_EQ(OutcomeOf(name, json), "2: 1-2 | 1:0 2:1");
    }
  }
}

// Edge data as NetworkX and SNAP write it is read and left aside; these lines
// are the edges the writers meant.
TEST(MisreadFiles, EdgeDataAsTheWritersGiveItIsPassedOver) {
  EXPECT_EQ(OutcomeOf("g",
                      "a b {'weight': 3, 'color': 'red'}\nb c 2.5\nc d -1e-3 7\n"
                      "d e weight=2 kind=x\ne a {}\n"),
            "5: 1-2 1-5 2-3 3-4 4-5 | 1:a 2:b 3:c 4:d 5:e");
  EXPECT_EQ(OutcomeOf("g", "a b 3 kind=x\n"),
            "g:1: 'kind=x' after the two vertex ids is not understood: only numbers (a weight), "
            "a {...} data dict or key=value pairs may follow them");
  EXPECT_EQ(OutcomeOf("g", "a b {'weight': 3\n"),
            "g:1: '{'weight': 3' after the two vertex ids is not understood: only numbers (a "
            "weight), a {...} data dict or key=value pairs may follow them");
  // Tabs and blanks mixed, a weight after the tab: an edge list all the same.
  EXPECT_EQ(OutcomeOf("g", "1 2\t3.5\n2 3\t1\n"), "3: 1-2 2-3");
  // A header pair that reads as well as two names is left an edge.
  EXPECT_EQ(OutcomeOf("g", "u v\nv w\n"), "3: 1-2 2-3 | 1:u 2:v 3:w");
}

}  // namespace
