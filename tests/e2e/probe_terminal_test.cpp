// The start-up questions against a terminal the test plays on a pty: one that
// answers like xterm as a VT340, one that never answers, and one whose user
// types while it answers. The program's output goes through libvterm, which
// prints the kitty query's body (it knows no APC strings) until the program
// clears the screen.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/golden.h"
#include "support/pty_process.h"
#include "support/vterm_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Debian's xterm: TERM=xterm and no COLORTERM, so only its answers can show it has true colour.
const std::vector<std::string> kXtermEnvironment = {
    "TERM=xterm", "COLORTERM=", "TMUX=", "STY=", "GRAPHROUTE_GRAPHICS=", "GRAPHROUTE_COLOURS="};

// xterm -ti vt340 answering every question but the kitty one.
const std::string kXtermReplies =
    "\x1bP>|XTerm(379)\x1b\\"
    "\x1b[6;20;10t\x1b[4;500;800t"
    "\x1b[?2;0;1000;1000S\x1b[?1;0;16S"
    "\x1bP1$r0;38:2::1:2:3m\x1b\\"
    "\x1bP0+r524742\x1b\\"
    "\x1b[?63;1;2;4;6;9;15;16;22;28c";

constexpr char kDeviceAttributesQuery[] = "\x1b[c";

bool Shows(const std::string& output, const char* golden, ColourMode mode) {
  VtermScreen terminal;
  terminal.Feed(output);
  return static_cast<bool>(
      MatchesGolden(terminal.Read(mode).screen, golden, GoldenParts::kCellsOnly));
}

class ProbedTerminal : public ::testing::Test {
 protected:
  // Starts the program and waits until it has asked; returns when it was seen asking.
  Clock::time_point StartAndAwaitQuestions() {
    EXPECT_TRUE(program_.started());
    const bool asked = program_.ReadUntil(
        output_,
        [](const std::string& seen) {
          return seen.find(kDeviceAttributesQuery) != std::string::npos;
        },
        seconds(20));
    EXPECT_TRUE(asked) << "no device attributes request in " << output_.size() << " bytes";
    queryEnd_ = output_.find(kDeviceAttributesQuery) + 3;
    return Clock::now();
  }

  // Reads until the terminal shows `golden`; false after a generous deadline.
  bool AwaitScreen(const char* golden, ColourMode mode) {
    return program_.ReadUntil(
        output_, [&](const std::string& seen) { return Shows(seen, golden, mode); }, seconds(20));
  }

  PtyProcess program_{GRAPHROUTE_BINARY, 80, 25, kXtermEnvironment};
  std::string output_;
  std::size_t queryEnd_ = 0;
};

TEST_F(ProbedTerminal, AnAnsweringTerminalGetsItsFirstScreenAtOnceInTrueColour) {
  const auto asked = StartAndAwaitQuestions();
  program_.Write(kXtermReplies);
  ASSERT_TRUE(AwaitScreen("dialogue/title_first_gate", ColourMode::kTrueColour))
      << output_.size() << " bytes";
  // The 1 s limit did not run out: the device attributes reply ended the waiting.
  EXPECT_LT(Clock::now() - asked, milliseconds(800));
  EXPECT_NE(output_.find("38;2;", queryEnd_), std::string::npos)
      << "24-bit colours after the reply";
  program_.Write("\x1b");
  const ProcessEnd end = program_.WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.exitCode, 0);
}

// No answer at all: the first screen after about the probe's limit, in the
// colours TERM names; the answers that come late never become keys (any key
// at the first gate would start a pass, and the Esc would then not end it).
TEST_F(ProbedTerminal, ASilentTerminalGetsItsFirstScreenAfterTheLimitAndLateRepliesAreNoKeys) {
  const auto asked = StartAndAwaitQuestions();
  ASSERT_TRUE(AwaitScreen("dialogue/title_first_gate", ColourMode::kAnsi16))
      << output_.size() << " bytes";
  EXPECT_GE(Clock::now() - asked, milliseconds(800)) << "did not wait for an answer";
  EXPECT_EQ(output_.find("38;2;", queryEnd_), std::string::npos);

  program_.Write(kXtermReplies + "\x1b");
  const ProcessEnd end = program_.WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended) << "a late reply was taken for keys";
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_TRUE(AwaitScreen("dialogue/title_first_gate", ColourMode::kAnsi16));
}

// Ctrl+Break (SIGQUIT) or the terminal closing while the program waits for
// answers ends the waiting at once, then the program as at any other time.
TEST_F(ProbedTerminal, BreakDuringTheQuestionsEndsTheProgramAtOnce) {
  const auto asked = StartAndAwaitQuestions();
  ASSERT_EQ(kill(program_.pid(), SIGQUIT), 0);
  const ProcessEnd end = program_.WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended);
  EXPECT_LT(Clock::now() - asked, milliseconds(800)) << "waited for the answers first";
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exitCode, 255);
}

TEST_F(ProbedTerminal, TheTerminalClosingDuringTheQuestionsEndsTheProgramAtOnce) {
  const auto asked = StartAndAwaitQuestions();
  program_.CloseMaster();
  const ProcessEnd end = program_.WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended);
  EXPECT_LT(Clock::now() - asked, milliseconds(800)) << "waited for the answers first";
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.exitCode, 255);
}

// On a larger terminal a question the terminal printed instead of answering
// can sit outside the 80 x 25 the frames cover (here, as if printed at the
// shell's last row): the clear after the questions wipes it.
TEST(ProbedLargerTerminal, NothingPrintedByTheQuestionsStaysInSight) {
  PtyProcess program(GRAPHROUTE_BINARY, 100, 30, kXtermEnvironment);
  ASSERT_TRUE(program.started());
  std::string output;
  ASSERT_TRUE(program.ReadUntil(
      output,
      [](const std::string& seen) {
        return seen.find(kDeviceAttributesQuery) != std::string::npos;
      },
      seconds(20)));
  const std::size_t queryEnd = output.find(kDeviceAttributesQuery) + 3;
  program.Write(kXtermReplies);
  // The program's output with the printed question where the terminal printed it.
  const auto emulate = [queryEnd](const std::string& seen) {
    auto terminal = std::make_unique<VtermScreen>(30, 100);
    terminal->Feed(seen.substr(0, queryEnd) + "\x1b[29;1H+q524742;636f6c6f7273" +
                   seen.substr(queryEnd));
    return terminal;
  };
  const auto settled = [&](const std::string& seen) {
    return static_cast<bool>(MatchesGolden(emulate(seen)->Read(ColourMode::kTrueColour).screen,
                                           "dialogue/title_first_gate", GoldenParts::kCellsOnly));
  };
  EXPECT_TRUE(program.ReadUntil(output, settled, seconds(20)));
  EXPECT_EQ(emulate(output)->CellsTouchedOutside(), 0);
}

struct TypedCase {
  const char* name;
  std::string bytes;   // the replies and the key, in one write
  const char* golden;  // what the key leads to
  bool ends;           // the key ends the program with exit code 0
  friend void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }
};

class KeyAmongReplies : public ProbedTerminal, public ::testing::WithParamInterface<TypedCase> {};

// A key typed while the terminal answers reaches the program; nothing of the
// replies shows as text.
TEST_P(KeyAmongReplies, ReachesTheProgramAndNoReplyShows) {
  const TypedCase& c = GetParam();
  StartAndAwaitQuestions();
  program_.Write(c.bytes);
  ASSERT_TRUE(AwaitScreen(c.golden, ColourMode::kTrueColour)) << output_.size() << " bytes";
  if (!c.ends) return;
  const ProcessEnd end = program_.WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended);
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, KeyAmongReplies,
    ::testing::Values(
        TypedCase{"EscBeforeTheReplies", "\x1b" + kXtermReplies, "dialogue/title_first_gate", true},
        TypedCase{"EscAfterTheReplies", kXtermReplies + "\x1b", "dialogue/title_first_gate", true},
        TypedCase{"LetterBetweenTheReplies",
                  kXtermReplies.substr(0, kXtermReplies.find("\x1b[4;")) + "x" +
                      kXtermReplies.substr(kXtermReplies.find("\x1b[4;")),
                  "dialogue/count_prompt", false},
        TypedCase{"LetterAfterTheReplies", kXtermReplies + "x", "dialogue/count_prompt", false}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

}  // namespace
