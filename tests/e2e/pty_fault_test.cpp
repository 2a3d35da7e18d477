// Terminal faults on a pty the test holds: signals of every kind that ends a
// process, a reader that stops reading, storms of resizes, a stop and a
// continue. The pty's output goes through a terminal emulator, and what it shows
// is compared with the console model's own screen for the same keys.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dialogue/program_flow.h"
#include "support/golden.h"
#include "support/program_run.h"
#include "support/pty_process.h"
#include "support/vterm_screen.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

constexpr ColourMode kColours = ColourMode::kTrueColour;

constexpr char kAutowrapOn[] = "\x1b[?7h";
constexpr char kAutowrapOff[] = "\x1b[?7l";

// The program on an 80 x 25 pty, everything it writes fed to an emulator.
class FaultTerminal : public ::testing::Test {
 protected:
  void Start(PtyLaunch launch = PtyLaunch::kSessionLeader) {
    program_.emplace(GRAPHROUTE_BINARY, 80, 25,
                     std::vector<std::string>{"COLORTERM=truecolor", "TERM=xterm-256color"},
                     launch);
    ASSERT_TRUE(program_->started());
  }

  PtyProcess& program() { return *program_; }

  // Reads until the emulator shows the model's cells and cursor.
  ::testing::AssertionResult Shows(const Screen& model, milliseconds limit = seconds(30)) {
    ::testing::AssertionResult last = ::testing::AssertionFailure() << "nothing read";
    program_->ReadUntil(
        output_,
        [&](const std::string& seen) {
          Feed(seen);
          const EmulatedScreen shown = emulator_.Read(kColours);
          last = SameCells(model, shown.screen);
          if (last &&
              (shown.screen.cursorX != model.cursorX || shown.screen.cursorY != model.cursorY))
            last = ::testing::AssertionFailure()
                   << "cursor at " << shown.screen.cursorX << "," << shown.screen.cursorY
                   << ", the model's at " << model.cursorX << "," << model.cursorY;
          return static_cast<bool>(last);
        },
        limit);
    return last;
  }

  // What the terminal had lost, as if another program had cleared it.
  void WipeEmulator() { emulator_.Feed("\x1b[0m\x1b[H\x1b[2J"); }

  // Without reading, sends SIGWINCH (a full redraw each) until the program has
  // written nothing for a while although signals keep coming: it waits for the
  // terminal to take more. Returns the bytes it wrote meanwhile, -1 on a timeout.
  long long FillUntilStuck() {
    const long long before = program_->BytesWrittenSoFar();
    long long last = before;
    auto quietSince = Clock::now();
    const auto deadline = Clock::now() + seconds(20);
    while (Clock::now() < deadline) {
      kill(program_->pid(), SIGWINCH);
      std::this_thread::sleep_for(milliseconds(5));
      const long long now = program_->BytesWrittenSoFar();
      if (now != last) {
        last = now;
        quietSince = Clock::now();
      } else if (Clock::now() - quietSince > milliseconds(400)) {
        return last - before;
      }
    }
    return -1;
  }

  std::string output_;

 private:
  void Feed(const std::string& seen) {
    emulator_.Feed(std::string_view(seen).substr(fed_));
    fed_ = seen.size();
  }

  std::optional<PtyProcess> program_;
  VtermScreen emulator_;
  std::size_t fed_ = 0;
};

Screen FirstGate() {
  return RunScript(RunProgram, "").screen;
}

// The pty as the program found it, read back once it ended.
void ExpectModesAsFound(PtyProcess& program) {
  EXPECT_EQ(ModesText(program.Modes()), ModesText(program.modesAtStart()));
}

// --- signals that end the program ---

struct EndingCase {
  const char* name;
  int signal;
  bool breaks;  // ends with exit code 255 rather than by the signal itself
  friend void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }
};

class EndingSignal : public FaultTerminal, public ::testing::WithParamInterface<EndingCase> {};

// The restore's bytes come after the last frame: autowrap on again, and termios as found.
TEST_P(EndingSignal, EndsAsDocumentedAndLeavesTheTerminalAsFound) {
  const EndingCase& c = GetParam();
  Start();
  ASSERT_TRUE(Shows(FirstGate()));
  ASSERT_EQ(kill(program().pid(), c.signal), 0);
  const ProcessEnd end = program().WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended) << "still running after the signal";
  if (c.breaks) {
    EXPECT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 255);
  } else {
    EXPECT_FALSE(end.exited) << "exit code " << end.exitCode;
    EXPECT_EQ(end.signal, c.signal);
  }
  EXPECT_TRUE(program().ReadToEnd(output_, seconds(5)));
  const std::size_t wrapOn = output_.rfind(kAutowrapOn);
  ASSERT_NE(wrapOn, std::string::npos) << "autowrap never switched back on";
  EXPECT_GT(wrapOn, output_.rfind(kAutowrapOff));
  ExpectModesAsFound(program());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    ::testing::Values(EndingCase{"Term", SIGTERM, true}, EndingCase{"Int", SIGINT, true},
                      EndingCase{"Hup", SIGHUP, true}, EndingCase{"Usr1", SIGUSR1, false},
                      EndingCase{"Usr2", SIGUSR2, false}, EndingCase{"Alrm", SIGALRM, false},
                      EndingCase{"Vtalrm", SIGVTALRM, false}, EndingCase{"Xcpu", SIGXCPU, false},
                      EndingCase{"Xfsz", SIGXFSZ, false}, EndingCase{"Prof", SIGPROF, false},
                      EndingCase{"Pipe", SIGPIPE, false}, EndingCase{"Io", SIGIO, false},
                      EndingCase{"Pwr", SIGPWR, false}, EndingCase{"Sys", SIGSYS, false},
                      EndingCase{"RtMinPlus3", SIGRTMIN + 3, false},
                      EndingCase{"RtMax", SIGRTMAX, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// --- a reader that stops reading ---

// A graph typed while the terminal reads nothing: every key is a frame, and
// redraws come on top, until the program has to wait. Once the reader resumes,
// the emulator must show exactly what the model shows: no update was lost.
TEST_F(FaultTerminal, NoUpdateIsLostWhileTheReaderStops) {
  std::string keys = "\r12\r";
  for (int vertex = 1; vertex <= 11; ++vertex) {
    for (int neighbour = vertex + 1; neighbour <= 12; ++neighbour)
      keys += std::to_string(neighbour) + " ";
    keys += "0\r";
  }
  keys.pop_back();  // the last line stays open: the program waits in the middle of it
  std::string script = "<Enter>";
  for (const char c : keys.substr(1))
    script += c == '\r' ? std::string("<Enter>") : std::string(1, c);
  const ScriptRun model = RunScript(RunProgram, script);
  ASSERT_FALSE(model.ended);
  ASSERT_EQ(model.keysLeft, 0u);

  Start();
  ASSERT_TRUE(Shows(FirstGate()));
  program().Write(keys);
  const long long written = FillUntilStuck();
  ASSERT_GT(written, 0) << "the program never had to wait";
  std::this_thread::sleep_for(seconds(1));  // the reader stays away a while longer
  EXPECT_TRUE(Shows(model.screen)) << written << " bytes written while nobody read";
  EXPECT_FALSE(program().WaitForEnd(milliseconds(0)).ended);
}

class EndWhileStuck : public FaultTerminal, public ::testing::WithParamInterface<EndingCase> {};

// The frame is given up: a break ends the program as Ctrl+Break does, an ending
// signal by itself, neither waiting for the output to drain, and the termios is
// put back all the same.
TEST_P(EndWhileStuck, EndsWithin2SecondsAndRestoresTheModes) {
  const EndingCase& c = GetParam();
  Start();
  ASSERT_TRUE(Shows(FirstGate()));
  ASSERT_GT(FillUntilStuck(), 0) << "the program never had to wait";
  const auto sent = Clock::now();
  ASSERT_EQ(kill(program().pid(), c.signal), 0);
  const ProcessEnd end = program().WaitForEnd(seconds(2));
  ASSERT_TRUE(end.ended) << "still blocked 2 s after the signal";
  EXPECT_LT(Clock::now() - sent, seconds(2));
  if (c.breaks) {
    EXPECT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 255);
  } else {
    EXPECT_FALSE(end.exited) << "exit code " << end.exitCode;
    EXPECT_EQ(end.signal, c.signal);
  }
  ExpectModesAsFound(program());
  EXPECT_TRUE(program().ReadToEnd(output_, seconds(5)));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndWhileStuck,
    ::testing::Values(EndingCase{"Int", SIGINT, true}, EndingCase{"Term", SIGTERM, true},
                      EndingCase{"Quit", SIGQUIT, true}, EndingCase{"Hup", SIGHUP, true},
                      EndingCase{"Usr1", SIGUSR1, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// --- resizes ---

// Sizes changed as fast as the test can, down to 1 x 1, each with an extra
// SIGWINCH, output read only now and then: the program lives through it and
// ends up showing its screen again, and still answers keys.
TEST_F(FaultTerminal, SurvivesAStormOfResizes) {
  Start();
  ASSERT_TRUE(Shows(FirstGate()));
  struct Size {
    int columns, rows;
  };
  constexpr Size kSizes[] = {{79, 25}, {1, 1}, {80, 24}, {200, 60}, {1, 1}, {80, 25}, {12, 3}};
  for (int round = 0; round < 300; ++round) {
    const Size& size = kSizes[round % std::size(kSizes)];
    program().Resize(size.columns, size.rows);
    kill(program().pid(), SIGWINCH);
    if (round % 16 == 0) program().ReadAvailable(output_);
  }
  program().Resize(1, 1);
  program().Resize(80, 25);
  EXPECT_TRUE(Shows(FirstGate()));
  program().Write("\x1b");
  const ProcessEnd end = program().WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended) << "Esc at the gate did not end it";
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.exitCode, 0);
}

// --- stop and continue ---

// Ctrl+Z from outside, as the shell's job control sends it to the whole job:
// stopped, the terminal has the modes found at start; continued (what fg
// does), the program paints its screen again.
TEST_F(FaultTerminal, StoppedJobLeavesTheModesAsFoundAndRepaintsWhenContinued) {
  Start(PtyLaunch::kJob);
  ASSERT_TRUE(Shows(FirstGate()));
  const pid_t job = program().pid();
  ASSERT_EQ(kill(-job, SIGTSTP), 0);
  const auto deadline = Clock::now() + seconds(10);
  while (program().State() != 'T' && Clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(5));
  ASSERT_EQ(program().State(), 'T') << "the job did not stop";
  EXPECT_EQ(ModesText(program().Modes()), ModesText(program().modesAtStart()));
  program().ReadAvailable(output_);
  EXPECT_NE(output_.rfind(kAutowrapOn), std::string::npos);
  EXPECT_GT(output_.rfind(kAutowrapOn), output_.rfind(kAutowrapOff)) << "autowrap left off";

  WipeEmulator();
  ASSERT_EQ(kill(-job, SIGCONT), 0);
  EXPECT_TRUE(Shows(FirstGate()));
  EXPECT_NE(ModesText(program().Modes()), ModesText(program().modesAtStart())) << "not raw again";
  program().Write("\x1b");
  const ProcessEnd end = program().WaitForEnd(seconds(10));
  ASSERT_TRUE(end.ended);
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(program().SessionMembers(), 0);
}

}  // namespace
