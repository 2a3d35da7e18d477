// The fuzz targets' harnesses on their seed inputs and on every input a fuzzer
// once failed on (fuzz/regressions/<target>/), and on a few inputs whose
// outcome is known, so a harness that stopped looking would show here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/graph_file_harness.h"
#include "harness/graphviz_judge.h"
#include "harness/number_reader_harness.h"
#include "harness/picture_harness.h"
#include "harness/whole_program_harness.h"

namespace {

std::string Fault(const std::string& target, const std::string& input) {
  const auto* data = reinterpret_cast<const uint8_t*>(input.data());
  if (target == "number_reader") return RunNumberReader(data, input.size()).fault;
  if (target == "whole_program") return RunWholeProgram(data, input.size()).fault;
  if (target == "typed_graph")
    return CheckGraphFileReader(GraphFileFormat::kTyped, data, input.size());
  if (target == "dot_graph") {
    std::string fault = CheckGraphFileReader(GraphFileFormat::kDot, data, input.size());
    if (fault.empty())
      fault = CheckGraphFileReader(GraphFileFormat::kDot, data, input.size(), {true});
    return fault.empty() ? DotVerdictFault(data, input.size()) : fault;
  }
  if (target == "edge_list")
    return CheckGraphFileReader(GraphFileFormat::kEdges, data, input.size());
  if (target == "csv_table") return CheckGraphFileReader(GraphFileFormat::kCsv, data, input.size());
  if (target == "multiline_adjlist")
    return CheckGraphFileReader(GraphFileFormat::kMultilineAdjlist, data, input.size());
  if (target == "dimacs_graph")
    return CheckGraphFileReader(GraphFileFormat::kDimacs, data, input.size());
  if (target == "adjlist") {
    const std::string fault = CheckGraphFileReader(GraphFileFormat::kAdjlist, data, input.size());
    return fault.empty() ? CheckGraphFileNamed("fuzzed.adjlist", data, input.size()) : fault;
  }
  if (target == "graph_file") {
    const std::string fault = CheckGraphFileNamed("fuzzed.graph", data, input.size());
    return fault.empty() ? CheckGraphFileNamed("fuzzed.graph", data, input.size(), {true}) : fault;
  }
  // The readers that may meet a directed graph, as given and with --undirected,
  // as their fuzzers run them.
  constexpr struct {
    const char* target;
    GraphFileFormat format;
  } kDirectedTargets[] = {{"pajek_graph", GraphFileFormat::kPajek},
                          {"gml_graph", GraphFileFormat::kGml},
                          {"graphml_graph", GraphFileFormat::kGraphml},
                          {"node_link_json", GraphFileFormat::kJson}};
  for (const auto& directed : kDirectedTargets) {
    if (target != directed.target) continue;
    const std::string fault = CheckGraphFileReader(directed.format, data, input.size());
    return fault.empty() ? CheckGraphFileReader(directed.format, data, input.size(), {true})
                         : fault;
  }
  return RunPictureEncoders(data, input.size()).fault;
}

TEST(FuzzRegressions, StoredInputsPassEveryCheck) {
  int replayed = 0;
  for (const char* target :
       {"number_reader", "whole_program", "picture_encoders", "typed_graph", "dot_graph",
        "edge_list", "csv_table", "adjlist", "multiline_adjlist", "pajek_graph", "dimacs_graph",
        "gml_graph", "graphml_graph", "node_link_json", "graph_file"}) {
    for (const char* folder : {"corpus", "regressions"}) {
      const std::filesystem::path dir = std::filesystem::path(FUZZ_DIR) / folder / target;
      if (!std::filesystem::is_directory(dir)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(Fault(target, input), "") << entry.path();
        ++replayed;
      }
    }
  }
  EXPECT_GE(replayed, 9);  // the seed folders at least
}

// libFuzzer runs the empty input first: every graph file reader's harness
// must take the readers' message for it ("NAME: the file is empty", which has
// no line), and a file of blanks and comments alike, or the target stops
// before it fuzzes anything.
TEST(FuzzRegressions, EmptyFilesPassEveryGraphFileHarness) {
  for (const GraphFileFormat format :
       {GraphFileFormat::kTyped, GraphFileFormat::kDot, GraphFileFormat::kEdges,
        GraphFileFormat::kCsv, GraphFileFormat::kAdjlist, GraphFileFormat::kMultilineAdjlist,
        GraphFileFormat::kPajek, GraphFileFormat::kDimacs}) {
    for (const std::string input : {"", "\n# a comment\n"}) {
      const auto* data = reinterpret_cast<const uint8_t*>(input.data());
      EXPECT_EQ(CheckGraphFileReader(format, data, input.size()), "")
          << static_cast<int>(format) << " '" << input << "'";
    }
  }
  EXPECT_EQ(CheckGraphFileNamed("fuzzed.adjlist", nullptr, 0), "");
}

// The cases expect exit code -1 where nothing stops the reading, 106 for a bad or out-of-range
// token and 255 for a break.
struct NumberCase {
  const char* name;
  std::string input;  // pattern byte, then keys
  std::vector<int32_t> values;
  int exitCode;
};

// The leading zero byte needs an explicit length of 1, as a plain "\0" literal would convert to an
// empty string. Literals are split after some hex escapes because a following digit would be read
// as part of the escape. In the cut token, 32 zeros give 0 and the 7 left over becomes a number of
// its own. In the rubbed-out line, 19 loses its 9 and gains a 4, giving 14, and the next line
// brings 14 back.
const NumberCase kNumberCases[] = {
    {"several on a line", std::string("\0", 1) + "12 -$1 +7\n", {12, -1, 7}, -1},
    {"rest of the line dropped",
     "\x01"
     "5 6\n8\n",
     {5, 8},
     -1},
    {"bad token after a good one", std::string("\0", 1) + "5 x\n", {5}, 106},
    {"extremes",
     std::string("\0", 1) + "-2147483648 $80000000 $000000001\n",
     {INT32_MIN, INT32_MIN, 1},
     -1},
    {"out of range", std::string("\0", 1) + "2147483648\n", {}, 106},
    {"token cut at 32 characters", std::string("\0", 1) + std::string(32, '0') + "7\n", {0, 7}, -1},
    {"rubbed out and brought back", std::string("\0", 1) + "19\b4\n\x06\n", {14, 14}, -1},
    {"break after the line", std::string("\0", 1) + "3\n\xff", {}, 255},
    {"scan keys ignored",
     std::string("\0", 1) + "\xfe\x48"
                            "4\xfe\x3b\n",
     {4},
     -1},
};

TEST(FuzzRegressions, NumberReaderHarnessSeesTheNumbers) {
  for (const NumberCase& c : kNumberCases) {
    const NumberReaderRun run =
        RunNumberReader(reinterpret_cast<const uint8_t*>(c.input.data()), c.input.size());
    EXPECT_EQ(run.fault, "") << c.name;
    // The values are compared as well, because a harness that read nothing would report no fault
    // either.
    EXPECT_EQ(run.values, c.values) << c.name;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
  }
}

// Here -1 means the keys ran out while the program was still running, and repliesSpliced counts
// the terminal replies mixed in between keys.
struct ProgramCase {
  const char* name;
  std::string input;  // colour mode byte, then the terminal's bytes and events
  int exitCode;
  int repliesSpliced;
};

// Gate, count 3, a key for the instruction box, the lists of vertices 1 and 2, then the graph
// picture opened and closed. Start 1 and end 3 follow, with the route picture opened and closed,
// which leaves the program at the continue gate.
const std::string kExamplePass = "\r3\rx2 0\r3 0\r\rx1\r3\r\rx";

// Lengths are given wherever a literal holds a zero byte: the reply case has 15 bytes in its first
// part, the third of them zero. Each 0xFC there takes the next byte with it as one reply, and four
// such pairs give the expected 4.
const ProgramCase kProgramCases[] = {
    {"example pass, Esc settled by silence", std::string("\0", 1) + kExamplePass + "\x1b\xfd", 0,
     0},
    {"Esc still waiting when the keys end", std::string("\0", 1) + kExamplePass + "\x1b", 0, 0},
    {"replies between the keys",
     std::string("\x02\xfc\x00\r3\r\xfc\x04x2 0\r\xfc\x05", 15) + "3 0\r\xfc\x08\rx1\r3\r\rx\x1b",
     0, 4},
    {"Esc followed at once by a key is not Esc", std::string("\0", 1) + "\r\x1bx", -1, 0},
    {"bad number", std::string("\0", 1) + "\rx\r", 106, 0},
    {"Ctrl+Break at the count prompt", std::string("\x01\r3\r\xfb", 5), 255, 0},
};

TEST(FuzzRegressions, WholeProgramHarnessEndsAsTheProgramDoes) {
  for (const ProgramCase& c : kProgramCases) {
    const WholeProgramRun run =
        RunWholeProgram(reinterpret_cast<const uint8_t*>(c.input.data()), c.input.size());
    EXPECT_EQ(run.fault, "") << c.name;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(run.repliesSpliced, c.repliesSpliced) << c.name;
  }
}

// When good is true the checker has to return an empty fault, otherwise some fault text. The
// wording of the fault is not compared.
struct GrammarCase {
  const char* name;
  std::string bytes;
  bool good;
};

// A 2 x 7 picture: two bands.
const GrammarCase kSixelCases[] = {
    {"two bands", "\x1bP9;1q\"1;1;2;7#3;2;0;67;67#3~~-#3@@\x1b\\", true},
    {"a repeat", "\x1bPq\"1;1;2;7#3!2~-#4@\x1b\\", true},
    {"separator at the end", "\x1bPq#3~~-#3@@-\x1b\\", false},
    {"one band short", "\x1bPq#3~~\x1b\\", false},
    {"a pass too wide", "\x1bPq#3~~~-@\x1b\\", false},
    {"a control byte", "\x1bPq#3~\n~-@\x1b\\", false},
    {"no string terminator", "\x1bPq#3~~-@", false},
};

// m=1 promises another chunk, so the last one may not carry it. Chunks before the last need base64
// in whole groups of four, which AAA is not, and 4100 characters exceed the 4096 a chunk may hold.
const GrammarCase kKittyCases[] = {
    {"one chunk", "\x1b_Ga=T,f=24,i=1,q=2;AAAA\x1b\\", true},
    {"two chunks", "\x1b_Ga=T,q=2,m=1;AAAA\x1b\\\x1b_Gm=0;AA==\x1b\\", true},
    {"last chunk says more", "\x1b_Ga=T,q=2,m=1;AAAA\x1b\\", false},
    {"middle chunk not whole", "\x1b_Ga=T,q=2,m=1;AAA\x1b\\\x1b_Gm=0;AA==\x1b\\", false},
    {"payload too long", "\x1b_Ga=T,q=2;" + std::string(4100, 'A') + "\x1b\\", false},
    {"replies asked for", "\x1b_Ga=T;AAAA\x1b\\", false},
};

// Placed at column 3, row 2, 2 x 2 cells.
const GrammarCase kCellCases[] = {
    {"two rows", "\x1b[2;3H\x1b[31;47m\xe2\x96\x80\xe2\x96\x80\x1b[3;3Hab\x1b[0m", true},
    {"past the right edge", "\x1b[2;3Habc\x1b[0m", false},
    {"CUP outside", "\x1b[4;3Ha\x1b[0m", false},
    {"a cursor move", "\x1b[2;3Ha\x1b[C\x1b[0m", false},
    {"a control byte", "\x1b[2;3Ha\r\x1b[0m", false},
    {"no SGR 0 at the end", "\x1b[2;3Hab", false},
};

TEST(FuzzRegressions, PictureGrammarChecksTellGoodFromBad) {
  // A sixel band is six pixels high, so 7 rows need two bands and a single one is short. With a
  // width of 2, three sixels in one pass are too many.
  for (const GrammarCase& c : kSixelCases)
    EXPECT_EQ(SixelFault(c.bytes, 2, 7).empty(), c.good)
        << c.name << ": " << SixelFault(c.bytes, 2, 7);
  for (const GrammarCase& c : kKittyCases)
    EXPECT_EQ(KittyFault(c.bytes).empty(), c.good) << c.name << ": " << KittyFault(c.bytes);
  // The area covers columns 3 to 4 and rows 2 to 3, so the c of abc would land in column 5, and a
  // cursor placed on row 4 is outside.
  for (const GrammarCase& c : kCellCases)
    EXPECT_EQ(CellFault(c.bytes, 3, 2, 2, 2).empty(), c.good)
        << c.name << ": " << CellFault(c.bytes, 3, 2, 2, 2);
}

TEST(FuzzRegressions, PictureHarnessDrawsTheFuzzedGraph) {
  // 3 vertices, edges 1-2, 2-3, and a pair naming vertex 3 twice.
  const uint8_t input[] = {2, 2, 0x7F, 1, 0xDF, 0, 79, 23, 0, 0, 1, 1, 2, 2, 2};
  const PictureRun run = RunPictureEncoders(input, sizeof input);
  EXPECT_EQ(run.fault, "");
  // Exact counts show that the bytes really become a graph. The pair naming vertex 3 twice would
  // be a loop and adds no edge, so 2 are expected, not 3.
  EXPECT_EQ(run.vertexCount, 3);
  EXPECT_EQ(run.edges, 2);
}

}  // namespace
