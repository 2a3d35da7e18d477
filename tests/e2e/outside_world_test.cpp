// The program against what it reads from outside, on a pty the test holds: a
// FIFO where a picture is to be saved (with no reader, or with a reader that
// stopped and a full buffer), a picture folder named with control characters,
// and a terminal whose pixel answers are out of all reason. Each run ends with
// the terminal as the program found it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr char kGate[] = "ENTER - Вход";  // the first gate, as UTF-8 on the terminal
// From the first gate: a pass, the graph 1-2, 2-3, and Enter at the first picture prompt.
constexpr char kToThePicture[] = "\r3\rx2 0\r3 0\r\r";
constexpr char kNotSaved[] = "Картинка не сохранена: ";
constexpr char kAutowrapOn[] = "\x1b[?7h";
constexpr char kAutowrapOff[] = "\x1b[?7l";
constexpr char kDeviceAttributesQuery[] = "\x1b[c";

bool Has(const std::string& bytes, const std::string& part) {
  return bytes.find(part) != std::string::npos;
}

class OutsideWorld : public ::testing::Test {
 protected:
  void TearDown() override {
    program_.reset();
    if (reader_ > 0) {
      kill(reader_, SIGKILL);
      waitpid(reader_, nullptr, 0);
    }
  }

  // The program on a 120 x 30 pty (room for the whole notice line) with
  // `environment` added to a UTF-8 xterm's.
  void Start(std::vector<std::string> environment) {
    environment.insert(environment.begin(),
                       {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C.UTF-8",
                        "TMUX=", "STY=", "GRAPHROUTE_COLOURS="});
    program_.emplace(GRAPHROUTE_BINARY, 120, 30, environment);
    ASSERT_TRUE(program_->started());
  }

  bool AwaitText(const std::string& part, milliseconds limit = seconds(30)) {
    return program_->ReadUntil(
        output_, [&](const std::string& seen) { return Has(seen, part); }, limit);
  }

  // To the first picture; `answers` go back once the start-up questions came.
  void DrawThePicture(const std::string& answers = "") {
    if (!answers.empty()) {
      ASSERT_TRUE(AwaitText(kDeviceAttributesQuery)) << output_.size() << " bytes, no questions";
      program_->Write(answers);
    }
    ASSERT_TRUE(AwaitText(kGate)) << output_.size() << " bytes";
    program_->Write(kToThePicture);
  }

  // A FIFO at the first picture's place whose reader holds it open, stopped,
  // with its buffer full: a write to it could wait for ever.
  void FifoWithAStoppedReader(const std::string& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    reader_ = fork();
    ASSERT_GE(reader_, 0);
    if (reader_ == 0) {
      if (open(path.c_str(), O_RDONLY | O_NONBLOCK) < 0) _exit(1);
      raise(SIGSTOP);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(reader_, &status, WUNTRACED), reader_);
    ASSERT_TRUE(WIFSTOPPED(status));
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0) << "the stopped reader does not hold the FIFO";
    const std::string block(4096, 'x');
    while (write(writer, block.data(), block.size()) > 0) {
    }
    close(writer);
  }

  // The program ended by a break, as Ctrl+Break ends it, within a generous
  // bound; then the terminal's settings as found and autowrap on again.
  void ExpectBreakEndsItAndRestores(const std::function<void()>& sendBreak) {
    const auto sent = Clock::now();
    sendBreak();
    const ProcessEnd end = program_->WaitForEnd(seconds(2));
    ASSERT_TRUE(end.ended) << "still running 2 s after the break";
    EXPECT_LT(Clock::now() - sent, seconds(2));
    EXPECT_TRUE(end.exited) << "signal " << end.signal;
    EXPECT_EQ(end.exitCode, 255);
    EXPECT_EQ(ModesText(program_->Modes()), ModesText(program_->modesAtStart()));
    EXPECT_TRUE(program_->ReadToEnd(output_, seconds(5)));
    const std::size_t wrapOn = output_.rfind(kAutowrapOn);
    ASSERT_NE(wrapOn, std::string::npos) << "autowrap never switched back on";
    EXPECT_GT(wrapOn, output_.rfind(kAutowrapOff));
  }

  void SendTerm() { kill(program_->pid(), SIGTERM); }

  ScratchFolder scratch_{"graphroute-outside"};
  const std::string folder_ = scratch_.Path();
  std::optional<PtyProcess> program_;
  std::string output_;
  pid_t reader_ = -1;
};

// No reader: a write-only open would wait for one. The notice names the FIFO,
// and the picture is shown all the same.
TEST_F(OutsideWorld, AFifoWithoutAReaderGivesTheNoticeAndThePictureShows) {
  const std::string path = folder_ + "/picture-001.png";
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  Start({"GRAPHROUTE_GRAPHICS=sixel", "GRAPHROUTE_SAVE_PICTURES=" + folder_});
  DrawThePicture();
  EXPECT_TRUE(AwaitText(kNotSaved + path + ": на месте файла канал")) << output_.size();
  EXPECT_TRUE(Has(output_, "\x1bP9;1;0q\"1;1;640;480")) << "no picture";
  ExpectBreakEndsItAndRestores([this] { SendTerm(); });
}

// libpng cannot start: the notice says the picture was not saved, the file
// an earlier run saved stays as it was, and the picture still shows.
TEST_F(OutsideWorld, APictureThatCannotBeMadeGivesTheNoticeAndKeepsTheOldFile) {
  const std::string path = folder_ + "/picture-001.png";
  WriteScratchFile(folder_, "picture-001.png", "an earlier picture");
  Start({"GRAPHROUTE_GRAPHICS=sixel", "GRAPHROUTE_SAVE_PICTURES=" + folder_,
         "LD_PRELOAD=" PRELOAD_PNG_WRITE_FAILS,
         "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"});
  DrawThePicture();
  EXPECT_TRUE(AwaitText(kNotSaved + path + ": ошибка записи")) << output_.size();
  EXPECT_TRUE(Has(output_, "\x1bP9;1;0q\"1;1;640;480")) << "no picture";
  EXPECT_EQ(ReadWholeFile(path), "an earlier picture");
  ExpectBreakEndsItAndRestores([this] { SendTerm(); });
}

struct BreakCase {
  const char* name;
  int signal;  // 0: Ctrl+\ typed at the terminal
  friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }
};

class BreakBesideAFifo : public OutsideWorld, public ::testing::WithParamInterface<BreakCase> {};

// A reader that stopped with the buffer full: the picture is not saved, the
// notice comes, and every break ends the program.
TEST_P(BreakBesideAFifo, EndsTheProgramWithTheTerminalRestored) {
  const std::string path = folder_ + "/picture-001.png";
  FifoWithAStoppedReader(path);
  Start({"GRAPHROUTE_GRAPHICS=sixel", "GRAPHROUTE_SAVE_PICTURES=" + folder_});
  DrawThePicture();
  // Not asserted: a program hung in the save would never show it; the break must end it anyway.
  EXPECT_TRUE(AwaitText(kNotSaved + path + ": на месте файла канал", seconds(10)));
  const BreakCase& c = GetParam();
  ExpectBreakEndsItAndRestores([&] {
    if (c.signal == 0) {
      program_->Write("\x1c");
    } else {
      kill(program_->pid(), c.signal);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Breaks, BreakBesideAFifo,
                         ::testing::Values(BreakCase{"CtrlBackslash", 0},
                                           BreakCase{"Quit", SIGQUIT}, BreakCase{"Int", SIGINT},
                                           BreakCase{"Term", SIGTERM}, BreakCase{"Hup", SIGHUP}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                           return std::string(info.param.name);
                         });

struct NameCase {
  const char* name;
  std::string folder;  // under the test's folder; never created
  std::string shown;   // how the notice names it
  std::string unseen;  // what must not reach the terminal
  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
};

class ControlsInTheFolderName : public OutsideWorld,
                                public ::testing::WithParamInterface<NameCase> {};

// The folder's name comes from the environment: a lone 0x9B is CSI to a
// terminal that obeys 8-bit controls, U+202E turns the line around. Each
// becomes '?' on the notice line.
TEST_P(ControlsInTheFolderName, NeverReachTheTerminal) {
  const NameCase& c = GetParam();
  const std::string folder = folder_ + "/" + c.folder;
  Start({"GRAPHROUTE_GRAPHICS=sixel", "GRAPHROUTE_SAVE_PICTURES=" + folder});
  DrawThePicture();
  EXPECT_TRUE(
      AwaitText(kNotSaved + folder_ + "/" + c.shown + "/picture-001.png: нет такого каталога"))
      << output_.size();
  EXPECT_FALSE(Has(output_, c.unseen));
  ExpectBreakEndsItAndRestores([this] { SendTerm(); });
  EXPECT_FALSE(Has(output_, c.unseen));
}

INSTANTIATE_TEST_SUITE_P(Names, ControlsInTheFolderName,
                         ::testing::Values(NameCase{"LoneCsiByte",
                                                    "a\x9b"
                                                    "2J",
                                                    "a?2J",
                                                    "\x9b"
                                                    "2J"},
                                           NameCase{"TwoByteCsi",
                                                    "a\xC2\x9b"
                                                    "2J",
                                                    "a?2J", "\xC2\x9b"},
                                           NameCase{"RightToLeftOverride",
                                                    "\xE2\x80\xAE"
                                                    "gnp.exe",
                                                    "?gnp.exe", "\xE2\x80\xAE"},
                                           NameCase{"IsolateAndEscape", "\xE2\x81\xA7\x1b]0;t\x07",
                                                    "??]0;t?", "\x1b]0;t"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.name);
                         });

struct AnswerCase {
  const char* name;
  const char* graphics;  // GRAPHROUTE_GRAPHICS
  const char* answer;    // the hostile one among otherwise ordinary answers
  const char* picture;   // what opens the picture at its bounded size
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class HostileAnswers : public OutsideWorld, public ::testing::WithParamInterface<AnswerCase> {};

// A terminal that claims cells of 65535 pixels or a text area of 100000: the
// answer counts as not given, so a 120 x 30 terminal of unknown pixels gets
// the 640 x 480 picture of 10 x 20 cells.
TEST_P(HostileAnswers, GiveAPictureOfBoundedSize) {
  const AnswerCase& c = GetParam();
  Start({std::string("GRAPHROUTE_GRAPHICS=") + c.graphics});
  DrawThePicture(std::string("\x1b_Gi=31;OK\x1b\\") + c.answer + "\x1b[?62;4;22c");
  EXPECT_TRUE(AwaitText(c.picture)) << output_.size() << " bytes";
  ExpectBreakEndsItAndRestores([this] { SendTerm(); });
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileAnswers,
    ::testing::Values(
        AnswerCase{"KittyCellSize", "kitty", "\x1b[6;65535;65535t", "s=640,v=480"},
        AnswerCase{"KittyTextArea", "kitty", "\x1b[4;100000;100000t", "s=640,v=480"},
        AnswerCase{"SixelCellSize", "sixel", "\x1b[6;65535;65535t", "\x1bP9;1;0q\"1;1;640;480"},
        AnswerCase{"SixelTextArea", "sixel", "\x1b[4;100000;100000t", "\x1bP9;1;0q\"1;1;640;480"}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
