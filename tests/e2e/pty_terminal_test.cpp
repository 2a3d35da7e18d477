// The program on a pty the test holds: closing the terminal, and running
// without one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/program_flow.h"
#include "support/golden.h"
#include "support/program_run.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"
#include "support/vterm_screen.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct HangupCase {
  const char* name;
  PtyLaunch launch;  // kHangupIgnored: the end of file alone must end it
  friend void PrintTo(const HangupCase& c, std::ostream* out) { *out << c.name; }
};

class ClosingTheTerminal : public ::testing::TestWithParam<HangupCase> {};

TEST_P(ClosingTheTerminal, EndsWithin2SecondsUsingLittleCpu) {
  PtyProcess program(GRAPHROUTE_BINARY, 80, 25, {"COLORTERM=truecolor", "TERM=xterm-256color"},
                     GetParam().launch);
  ASSERT_TRUE(program.started());
  // Waiting at the first gate, having drawn the model's first screen.
  const ScriptRun model = RunScript(RunProgram, "");
  std::string output;
  ASSERT_TRUE(program.ReadUntil(
      output,
      [&](const std::string& seen) {
        VtermScreen terminal;
        terminal.Feed(seen);
        return static_cast<bool>(MatchesGolden(terminal.Read(ColourMode::kTrueColour).screen,
                                               "dialogue/title_first_gate",
                                               GoldenParts::kCellsOnly));
      },
      seconds(30)))
      << output.size() << " bytes";
  ASSERT_TRUE(MatchesGolden(model.screen, "dialogue/title_first_gate"));

  const double cpuBefore = program.CpuSecondsSoFar();
  const auto closed = std::chrono::steady_clock::now();
  program.CloseMaster();
  const ProcessEnd end = program.WaitForEnd(seconds(2));
  const auto took = std::chrono::steady_clock::now() - closed;
  ASSERT_TRUE(end.ended) << "still running 2 s after the terminal closed";
  EXPECT_LT(took, seconds(2));
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.exitCode, 255);
  EXPECT_LT(end.cpuSeconds - cpuBefore, 0.2) << "CPU spent after the close";
  EXPECT_EQ(program.SessionMembers(), 0) << "a process of the program's session is left behind";
}

INSTANTIATE_TEST_SUITE_P(Hangup, ClosingTheTerminal,
                         ::testing::Values(HangupCase{"Signalled", PtyLaunch::kSessionLeader},
                                           HangupCase{"HangupIgnored", PtyLaunch::kHangupIgnored}),
                         [](const ::testing::TestParamInfo<HangupCase>& info) {
                           return std::string(info.param.name);
                         });

// A whole sixel picture of `size` ("640;480") in what the terminal got.
std::function<bool(const std::string&)> SixelOf(const std::string& size) {
  return [size](const std::string& seen) {
    const std::size_t start = seen.find("\x1bP9;1;0q\"1;1;" + size);
    return start != std::string::npos && seen.find("\x1b\\", start) != std::string::npos;
  };
}

// The program on an 80 x 25 pty that asks for sixel pictures, the example
// graph typed in after the first gate appeared, Enter at the picture prompt.
// The pty answers no question, so cells count as 10 x 20 pixels: 640 x 480.
class PictureOnAPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.started());
    const std::string gate = "ENTER - Вход";  // the first gate, as UTF-8 on the terminal
    ASSERT_TRUE(program_.ReadUntil(
        output_, [&](const std::string& seen) { return seen.find(gate) != std::string::npos; },
        seconds(30)));
    program_.Write("\r3\rx2 0\r3 0\r\r");
    ASSERT_TRUE(program_.ReadUntil(output_, SixelOf("640;480"), seconds(30)))
        << output_.size() << " bytes, no whole sixel picture";
    output_.clear();
  }

  PtyProcess program_{GRAPHROUTE_BINARY,
                      80,
                      25,
                      {"COLORTERM=truecolor", "TERM=xterm-256color", "GRAPHROUTE_GRAPHICS=sixel"},
                      PtyLaunch::kSessionLeader};
  std::string output_;
};

// The terminal goes away while the picture waits for the key that closes it.
TEST_F(PictureOnAPty, ClosingTheTerminalEndsWithin2SecondsUsingLittleCpu) {
  const double cpuBefore = program_.CpuSecondsSoFar();
  const auto closed = std::chrono::steady_clock::now();
  program_.CloseMaster();
  const ProcessEnd end = program_.WaitForEnd(seconds(2));
  ASSERT_TRUE(end.ended) << "still running 2 s after the terminal closed";
  EXPECT_LT(std::chrono::steady_clock::now() - closed, seconds(2));
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.exitCode, 255);
  EXPECT_LT(end.cpuSeconds - cpuBefore, 0.2) << "CPU spent after the close";
  EXPECT_EQ(program_.SessionMembers(), 0);
}

// A resize while the picture is up draws it again, at the size the terminal has now.
TEST_F(PictureOnAPty, AResizeDrawsThePictureAgainAtTheNewSize) {
  program_.Resize(200, 60);  // room for twice the size
  EXPECT_TRUE(program_.ReadUntil(output_, SixelOf("1280;960"), seconds(30))) << output_.size();
  program_.Write("x");  // the picture closes; the start prompt follows
  EXPECT_TRUE(program_.ReadUntil(
      output_, [](const std::string& seen) { return seen.find("\x1b[2J") != std::string::npos; },
      seconds(30)));
}

// --trace on a pty showing sixel: the walk of the example graph held at its
// first frame by Space; a resize draws that frame again at the new size, and
// the walk goes on from it.
TEST(TraceOnAPty, AResizeDrawsTheFrameUpAgain) {
  PtyProcess program(GRAPHROUTE_BINARY, 80, 25,
                     {"COLORTERM=truecolor", "TERM=xterm-256color", "GRAPHROUTE_GRAPHICS=sixel"},
                     PtyLaunch::kSessionLeader, {"--trace"});
  ASSERT_TRUE(program.started());
  std::string output;
  const std::string gate = "ENTER - Вход";
  ASSERT_TRUE(program.ReadUntil(
      output, [&](const std::string& seen) { return seen.find(gate) != std::string::npos; },
      seconds(30)));
  // The graph picture is drawn and closed with letters: a lone Esc would
  // wait for its time before it counted.
  program.Write("\r3\rx2 0\r3 0\r");
  // Keys typed ahead skip the screens between, so the prompt is drawn over the
  // gate and cells the two share ("ENTER - ") need not be sent again.
  const std::string prompt = "Изобразить";
  ASSERT_TRUE(program.ReadUntil(
      output, [&](const std::string& seen) { return seen.find(prompt) != std::string::npos; },
      seconds(30)));
  output.clear();
  program.Write("\r");
  ASSERT_TRUE(program.ReadUntil(output, SixelOf("640;480"), seconds(30)));
  output.clear();
  program.Write("x1\r3\r");
  ASSERT_TRUE(program.ReadUntil(
      output, [&](const std::string& seen) { return seen.find(prompt) != std::string::npos; },
      seconds(30)));
  output.clear();
  program.Write("\r ");  // the route picture's key, then Space on the first frame
  ASSERT_TRUE(program.ReadUntil(output, SixelOf("640;480"), seconds(30)));
  output.clear();
  program.Resize(200, 60);
  EXPECT_TRUE(program.ReadUntil(output, SixelOf("1280;960"), seconds(30))) << output.size();
  output.clear();
  program.Write("n");  // one step on, at the new size
  EXPECT_TRUE(program.ReadUntil(output, SixelOf("1280;960"), seconds(30))) << output.size();
  program.Write("q");  // the walk ends: the route picture
  program.Write("x");  // and it closes: the continue gate
  const std::string gateAgain = "ENTER - Продолжить";
  EXPECT_TRUE(program.ReadUntil(
      output, [&](const std::string& seen) { return seen.find(gateAgain) != std::string::npos; },
      seconds(30)));
}

struct NoTerminalCase {
  const char* name;
  Stream input;
  Stream output;
  friend void PrintTo(const NoTerminalCase& c, std::ostream* out) { *out << c.name; }
};

class WithoutATerminal : public ::testing::TestWithParam<NoTerminalCase> {};

// One line on standard error, exit code 2, and not one byte on standard
// output, least of all an escape sequence.
TEST_P(WithoutATerminal, RefusesWithOneLineAndExitCode2) {
  // A usable TERM, so that the streams are what is refused.
  const PlainRun run =
      RunWith(GRAPHROUTE_BINARY, GetParam().input, GetParam().output, {}, {"TERM=xterm"});
  ASSERT_TRUE(run.end.ended);
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.exitCode, 2);
  EXPECT_EQ(run.output, "");
  ASSERT_FALSE(run.errors.empty());
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
  EXPECT_EQ(run.errors.find('\x1b'), std::string::npos);
  EXPECT_NE(run.errors.find("terminal"), std::string::npos) << run.errors;
  // The way on: a file name for the dialogue, --route for no terminal at all.
  EXPECT_NE(run.errors.find("--route START END FILE"), std::string::npos) << run.errors;
  if (GetParam().input != Stream::kPty) {
    EXPECT_NE(run.errors.find("standard input must be a terminal"), std::string::npos);
    EXPECT_NE(run.errors.find("graphroute FILE"), std::string::npos) << run.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, WithoutATerminal,
    ::testing::Values(NoTerminalCase{"NullToPipe", Stream::kNull, Stream::kPipe},
                      NoTerminalCase{"PipeToPipe", Stream::kPipe, Stream::kPipe},
                      NoTerminalCase{"TerminalToPipe", Stream::kPty, Stream::kPipe},
                      NoTerminalCase{"NullToTerminal", Stream::kNull, Stream::kPty}),
    [](const ::testing::TestParamInfo<NoTerminalCase>& info) {
      return std::string(info.param.name);
    });

// Keys typed ahead cost one frame, not one per key wait: neither a graph
// file's lists nor a pasted graph send the boxes they pass through.
class TypedAhead : public ::testing::Test {
 protected:
  // Starts the program with `arguments` and waits at its first gate.
  void Start(const std::vector<std::string>& arguments) {
    program_ = std::make_unique<PtyProcess>(
        GRAPHROUTE_BINARY, 80, 25,
        std::vector<std::string>{"COLORTERM=truecolor", "TERM=xterm-256color"},
        PtyLaunch::kSessionLeader, arguments);
    ASSERT_TRUE(program_->started());
    ASSERT_TRUE(program_->ReadUntil(output_, Holds("ENTER - Вход"), seconds(30)))
        << output_.size() << " bytes: " << output_.substr(0, 300);
  }

  static std::function<bool(const std::string&)> Holds(const std::string& text) {
    return [text](const std::string& seen) { return seen.find(text) != std::string::npos; };
  }

  // From `keys` to the graph picture's prompt: only that last frame was sent.
  void ExpectOnlyThePicturePrompt(const std::string& keys) {
    const std::size_t before = output_.size();
    program_->Write(keys);
    ASSERT_TRUE(program_->ReadUntil(output_, Holds("Изобразить"), seconds(30)));
    const std::string sent = output_.substr(before);
    EXPECT_EQ(sent.find("Введите количество"), std::string::npos) << "the count prompt was sent";
    EXPECT_EQ(sent.find("вершина связана"), std::string::npos) << "a neighbour box was sent";
    VtermScreen terminal;
    terminal.Feed(output_);
    EXPECT_TRUE(MatchesGolden(terminal.Read(ColourMode::kTrueColour).screen,
                              "dialogue/graph_picture_prompt", GoldenParts::kCellsOnly));
  }

  std::unique_ptr<PtyProcess> program_;
  std::string output_;
};

TEST_F(TypedAhead, AGraphFileSendsOnlyTheLastFrame) {
  const ScratchFolder scratch("graphroute-k40");
  const std::string path = scratch.Path() + "/k40.txt";
  std::string complete = "40\n";
  for (int u = 1; u < 40; ++u) {
    for (int v = u + 1; v <= 40; ++v) complete += std::to_string(v) + " ";
    complete += "0\n";
  }
  std::ofstream(path) << complete;
  Start({path});
  ExpectOnlyThePicturePrompt("\r");
}

TEST_F(TypedAhead, APastedGraphSendsOnlyTheLastFrame) {
  Start({});
  ExpectOnlyThePicturePrompt("\r3\rx2 0\r3 0\r");
}

}  // namespace
