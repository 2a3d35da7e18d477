// The program in a real terminal: tmux panes of their own, keys typed with
// send-keys, screens read back with capture-pane and compared with the same
// golden screens the console model produces for the same keys.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "picture/vertex_layout.h"
#include "platform/console/program_end.h"
#include "platform/console/screen_dump.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/device/terminal_mode.h"
#include "platform/terminal/pictures/picture_scaling.h"
#include "support/golden.h"
#include "support/program_run.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"
#include "support/tmux_pane.h"
#include "support/vterm_screen.h"

namespace {

// The pane has COLORTERM=truecolor, so the program sends exact VGA colours.
constexpr ColourMode kPaneColours = ColourMode::kTrueColour;

// Everything a way out must leave as it found it.
struct TerminalSettings {
  std::string stty;     // stty -g in the pane
  std::string fdFlags;  // the shell's fd 0 file status flags (O_NONBLOCK among them)
  std::string modes;    // cursor visible, autowrap, alternate screen, mouse, keypad
  friend bool operator==(const TerminalSettings&, const TerminalSettings&) = default;
};

void PrintTo(const TerminalSettings& s, std::ostream* out) {
  *out << "stty " << s.stty << " fd " << s.fdFlags << " modes " << s.modes;
}

class TmuxTerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pane_.started()) << "tmux did not start"; }

  std::string File(const std::string& name) const { return pane_.folder() + "/" + name; }

  // Typed at the shell prompt; the files tell when the shell has done it.
  TerminalSettings ReadSettings(const std::string& tag) {
    const std::string done = File(tag + ".done");
    pane_.TypeLine("stty -g >" + File(tag + ".stty") + "; grep flags /proc/$$/fdinfo/0 >" +
                   File(tag + ".fd") + "; : >" + done);
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(done); })) << "shell did not answer";
    return {ReadWholeFile(File(tag + ".stty")), ReadWholeFile(File(tag + ".fd")),
            pane_.Display("#{cursor_flag} #{wrap_flag} #{alternate_on} #{mouse_any_flag} "
                          "#{keypad_flag} #{keypad_cursor_flag}")};
  }

  // Starts the program from the shell; its pid and exit code land in files.
  // `arguments` go to the shell as they are, so quote what needs it.
  void Launch(const std::string& environment = "", const std::string& arguments = "") {
    std::filesystem::remove(File("pid"));
    std::filesystem::remove(File("exit"));
    pane_.TypeLine(environment + " dash -c 'echo $$ >" + File("pid") + "; exec " +
                   GRAPHROUTE_BINARY + " \"$@\"' graphroute " + arguments + "; echo $? >" +
                   File("exit"));
  }

  pid_t ProgramPid() {
    std::string text;
    WaitUntil([&] { return !(text = ReadWholeFile(File("pid"))).empty(); });
    return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
  }

  // What the shell wrote to `file` as $?; -1 when the program did not end in time.
  int ExitCode(const std::string& file = "exit") {
    std::string text;
    WaitUntil([&] { return (text = ReadWholeFile(File(file))).find('\n') != std::string::npos; });
    return text.empty() ? -1 : std::stoi(text);
  }

  bool Ended() const { return std::filesystem::exists(File("exit")); }

  // From the first gate through the example graph's lists, up to the picture prompt.
  void TypeExampleLists() {
    ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
    pane_.Press("Enter");
    pane_.TypeLine("3");
    pane_.Type("x");
    pane_.TypeLine("2 0");
    pane_.TypeLine("3 0");
  }

  // The same, and the picture prompt shown as the model shows it.
  void TypeExampleGraph() {
    TypeExampleLists();
    ASSERT_TRUE(ShowsGolden("dialogue/graph_picture_prompt"));
  }

  // From the first gate to the route picture's prompt of a walk of six steps:
  // 1-2, 1-3, 2-3, 2-4 from 1 to 4, the graph picture skipped.
  void TypeToTheRoutePrompt() {
    ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
    pane_.Press("Enter");
    pane_.TypeLine("4");
    pane_.Type("x");
    pane_.TypeLine("2 3 0");
    pane_.TypeLine("3 4 0");
    pane_.TypeLine("0");
    ASSERT_TRUE(ShowsGolden("dialogue/graph_picture_prompt"));
    pane_.Press("Escape");
    ASSERT_TRUE(ShowsGolden("dialogue/start_prompt"));
    pane_.TypeLine("1");
    pane_.TypeLine("4");
    const ScriptRun atPrompt = RunScript(
        RunProgram, "<Enter>4<Enter>x2 3 0<Enter>3 4 0<Enter>0<Enter><Esc>1<Enter>4<Enter>");
    ASSERT_TRUE(ShowsScreen(atPrompt.screen));
  }

  // A key script as the model reads it: "<Enter>" and "<Esc>" as those keys,
  // every other run of characters typed as it stands.
  void Send(std::string_view script) const {
    while (!script.empty()) {
      if (script.starts_with("<Enter>") || script.starts_with("<Esc>")) {
        const bool enter = script.starts_with("<Enter>");
        pane_.Press(enter ? "Enter" : "Escape");
        script.remove_prefix(enter ? 7 : 5);
        continue;
      }
      const std::size_t text = std::min(script.find('<', 1), script.size());
      pane_.Type(script.substr(0, text));
      script.remove_prefix(text);
    }
  }

  // One stage of a pass: the keys that lead to it and the golden it shows
  // (null: the next keys follow at once).
  struct Stage {
    const char* keys;
    const char* golden;
  };

  // Sends each stage's keys and waits for its golden before the next keys.
  void WalkStages(std::span<const Stage> stages) const {
    for (const Stage& stage : stages) {
      Send(stage.keys);
      if (stage.golden != nullptr) {
        ASSERT_TRUE(ShowsGolden(stage.golden));
      }
    }
  }

  // All the stages' keys in one script, for the model's run.
  static std::string ScriptOf(std::span<const Stage> stages) {
    std::string script;
    for (const Stage& stage : stages) script += stage.keys;
    return script;
  }

  EmulatedScreen Captured() const { return ScreenFromCapture(pane_.Capture(), kPaneColours); }

  // Polls the pane until it shows `golden` (cells and colours), or times out with the diff.
  ::testing::AssertionResult ShowsGolden(const std::string& golden) const {
    ::testing::AssertionResult last = ::testing::AssertionFailure();
    WaitUntil([&] {
      const EmulatedScreen shown = Captured();
      last = MatchesGolden(shown.screen, golden, GoldenParts::kCellsOnly);
      if (last && shown.problemCount != 0) last = ::testing::AssertionFailure() << shown.problems;
      return static_cast<bool>(last);
    });
    return last;
  }

  // The same against a screen of the model that has no golden file of its own.
  ::testing::AssertionResult ShowsScreen(const Screen& expected) const {
    const auto body = [](const Screen& s) {
      const std::string text = DumpScreen(s);
      return text.substr(text.find('\n') + 1);
    };
    std::string shown;
    if (WaitUntil([&] { return (shown = body(Captured().screen)) == body(expected); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << DiffLines(body(expected), shown);
  }

  // tmux counts the cursor from 0; the model from 1.
  void ExpectCursorAt(const Screen& model) const {
    EXPECT_EQ(pane_.Display("#{cursor_x},#{cursor_y} #{cursor_flag}"),
              std::to_string(model.cursorX - 1) + "," + std::to_string(model.cursorY - 1) + " 1");
  }

  TmuxPane pane_{80, 25};
};

// The model's own run of `script` is the golden the terminal must match.
ScriptRun ModelRun(const std::string& script, const std::string& golden) {
  ScriptRun run = RunScript(RunProgram, script);
  EXPECT_TRUE(MatchesGolden(run.screen, golden));
  return run;
}

TEST_F(TmuxTerminal, FirstScreenThenEscAtTheGateEndsWithZero) {
  const ScriptRun waiting = ModelRun("", "dialogue/title_first_gate");
  const ScriptRun left = RunScript(RunProgram, "<Esc>");
  ASSERT_TRUE(left.ended);
  ASSERT_EQ(left.exitCode, 0);
  EXPECT_TRUE(MatchesGolden(left.screen, "dialogue/title_first_gate"));

  const TerminalSettings before = ReadSettings("before");
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  ExpectCursorAt(waiting.screen);
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_TRUE(ShowsGolden("dialogue/title_first_gate"));  // left as it was
  EXPECT_EQ(ReadSettings("after"), before);
}

TEST_F(TmuxTerminal, CtrlBackslashIsCtrlBreakInTheMiddleOfALine) {
  const ScriptRun typed = RunScript(RunProgram, "<Enter>12");
  ASSERT_FALSE(typed.ended);
  const ScriptRun broken = ModelRun("<Enter>12<Break>", "e2e/break_in_line");
  ASSERT_TRUE(broken.ended);
  ASSERT_EQ(broken.exitCode, 255);

  const TerminalSettings before = ReadSettings("before");
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("Enter");
  pane_.Type("12");
  ASSERT_TRUE(ShowsScreen(typed.screen));  // both digits taken before the break
  ExpectCursorAt(typed.screen);
  pane_.Press("C-\\");
  EXPECT_EQ(ExitCode(), 255);
  EXPECT_TRUE(ShowsGolden("e2e/break_in_line"));
  EXPECT_EQ(ReadSettings("after"), before);
}

TEST_F(TmuxTerminal, CtrlCAndCtrlZAreKeysNotSignals) {
  // At the gate any key but Esc starts a pass: both show the vertex count prompt.
  const ScriptRun model = RunScript(RunProgram, "<C-c>");
  ASSERT_FALSE(model.ended);
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("C-c");
  EXPECT_TRUE(ShowsScreen(model.screen));
  pane_.Press("C-z");  // ignored by line input
  pane_.Press("C-\\");
  EXPECT_EQ(ExitCode(), 255);
}

// Ctrl+Break pressed while the program waits for its first key (a script's
// <Break> as the first key would be pressed before the title is drawn).
class BreakAtFirstWait : public Keyboard {
 public:
  KeyEvent NextEvent() override { return KeyEvent::Break(); }
  bool BreakPending() override { return false; }
  void DiscardPending() override {}
};

Screen ModelBreakAtFirstGate() {
  BreakAtFirstWait keyboard;
  TextConsole console(keyboard);
  GraphicsScreen graphics(console, RussianPlatformWords());
  int exitCode = -1;
  try {
    RunProgram(console, graphics);
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  EXPECT_EQ(exitCode, 255);
  return console.screen();
}

struct SignalCase {
  const char* name;
  int signal;
  const char* golden;  // what the screen shows after the end
  friend void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }
};

class TmuxSignal : public TmuxTerminal, public ::testing::WithParamInterface<SignalCase> {};

// SIGTERM, SIGINT and SIGQUIT are Ctrl+Break ("^C", 255); SIGHUP ends with 255 and writes nothing.
TEST_P(TmuxSignal, EndsWith255AndRestoresTheTerminal) {
  const SignalCase& c = GetParam();
  EXPECT_TRUE(MatchesGolden(ModelBreakAtFirstGate(), "e2e/break_at_first_gate"));

  const TerminalSettings before = ReadSettings("before");
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, c.signal), 0);
  EXPECT_EQ(ExitCode(), 255);
  EXPECT_TRUE(ShowsGolden(c.golden));
  EXPECT_EQ(ReadSettings("after"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TmuxSignal,
    ::testing::Values(SignalCase{"Term", SIGTERM, "e2e/break_at_first_gate"},
                      SignalCase{"Int", SIGINT, "e2e/break_at_first_gate"},
                      SignalCase{"Quit", SIGQUIT, "e2e/break_at_first_gate"},
                      SignalCase{"Hangup", SIGHUP, "dialogue/title_first_gate"}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

std::string Row(const std::string& capture, int row) {
  std::size_t start = 0;
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = capture.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return capture.substr(start, capture.find('\n', start) - start);
}

TEST_F(TmuxTerminal, TooSmallShowsTheNoticeThenTheFullScreenAgain) {
  const TerminalSettings before = ReadSettings("before");
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));

  struct Small {
    int columns, rows;
    const char* russian;
    const char* english;
  };
  const Small sizes[] = {
      {79, 25, "Нужно окно 80x25, сейчас 79x25", "Need 80x25, now 79x25"},
      {80, 24, "Нужно окно 80x25, сейчас 80x24", "Need 80x25, now 80x24"},
      {12, 1, "Нужно окно", ""},  // wrapped: the first row of it
      {1, 1, "Н", ""},
  };
  for (const Small& size : sizes) {
    pane_.Resize(size.columns, size.rows);
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      shown = pane_.PlainCapture();
      return Row(shown, 1) == size.russian && Row(shown, 2) == size.english;
    })) << size.columns
        << "x" << size.rows << ":\n"
        << shown;
    EXPECT_EQ(pane_.Display("#{cursor_flag}"), "0");
  }
  pane_.Resize(80, 25);
  EXPECT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  EXPECT_FALSE(Ended());
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(ReadSettings("after"), before);
}

// An outside SIGTSTP gives the shell a usable terminal; fg brings the program
// back at whatever size the terminal has by then.
TEST_F(TmuxTerminal, SuspendRestoresTheTerminalAndResumeRedraws) {
  const TerminalSettings before = ReadSettings("before");
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  EXPECT_EQ(ExitCode(), 128 + SIGTSTP) << "the shell saw the job stop";
  EXPECT_EQ(ReadSettings("stopped"), before);

  pane_.Resize(79, 25);
  pane_.TypeLine("fg; echo $? >" + File("exit_after_fg"));
  EXPECT_TRUE(
      WaitUntil([&] { return Row(pane_.PlainCapture(), 1) == "Нужно окно 80x25, сейчас 79x25"; }));
  pane_.Resize(80, 25);
  EXPECT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode("exit_after_fg"), 0);
  EXPECT_EQ(ReadSettings("after"), before);
}

// Pasted as one burst: all 126 characters and the Enter arrive, and the first
// token, 32 digits, is a bad number: run-time stop 106, its line on the restored terminal.
TEST_F(TmuxTerminal, APastedLineArrivesWholeAndABadNumberStopsWith106) {
  const std::string digits(kLineLimit, '1');
  const ScriptRun model = RunScript(RunProgram, "<Enter>" + digits + "<Enter>");
  ASSERT_TRUE(model.ended);
  ASSERT_EQ(model.exitCode, 106);
  Screen expected = model.screen;  // the stop line goes to the cursor in the terminal's colours
  int x = expected.cursorX;
  for (const char c : model.stopLine.substr(0, model.stopLine.size() - 1)) {
    expected.At(x++, expected.cursorY) = Cell{static_cast<uint8_t>(c), 0x07};
  }

  const TerminalSettings before = ReadSettings("before");
  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("Enter");
  pane_.Tmux({"send-keys", "-l", digits, ";", "send-keys", "Enter"});
  EXPECT_EQ(ExitCode(), 106);
  EXPECT_TRUE(ShowsScreen(expected));
  EXPECT_EQ(ReadSettings("after"), before);
}

// EINTR in the key wait is not an error: keys typed during hundreds of
// SIGWINCH all arrive, and the program carries on.
TEST_F(TmuxTerminal, KeysSurviveAStormOfResizeSignals) {
  std::string typed;
  for (int i = 0; i < 12; ++i) typed += "1234567890";
  const ScriptRun model = RunScript(RunProgram, "<Enter>" + typed);
  ASSERT_FALSE(model.ended);

  Launch();
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  const pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);
  pane_.Press("Enter");
  std::thread storm([pid] {
    for (int i = 0; i < 500; ++i) {
      kill(pid, SIGWINCH);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (std::size_t at = 0; at < typed.size(); at += 10) pane_.Type(typed.substr(at, 10));
  storm.join();
  EXPECT_TRUE(ShowsScreen(model.screen));
  EXPECT_FALSE(Ended());
}

// The restore may follow a frame given up anywhere, or a sequence another
// writer left open. tmux's parser is the strict one: inside an image or other
// string sequence it takes everything up to ESC \ as data, CAN included. After
// the restore's bytes, text must show again.
TEST_F(TmuxTerminal, RestoreBytesEndWhateverSequenceWasLeftOpen) {
  const char* const open[] = {
      "\x1bPq#0;2;0;0;0#0~~~-",  // sixel image
      "\x1b_Ga=T,f=100;AAAA",    // kitty image
      "\x1b]2;a window title",   // OSC
      "\x1b[38;2;1",             // CSI cut in its parameters
      "\x1b",                    // a lone ESC
      "\xe2\x95",                // a glyph cut in its UTF-8
  };
  std::string bytes;
  for (std::size_t i = 0; i < std::size(open); ++i) {
    bytes +=
        std::string(open[i]) + std::string(RestoreBytes()) + "shown" + std::to_string(i) + "\n";
  }
  std::ofstream(File("open.bin"), std::ios::binary) << bytes;
  pane_.TypeLine("cat " + File("open.bin") + "; echo all-read-$((1 + 1))");
  std::string shown;  // a sequence left open would swallow the echo's output too
  WaitUntil([&] { return (shown = pane_.PlainCapture()).find("all-read-2") != std::string::npos; },
            std::chrono::seconds(5));
  for (std::size_t i = 0; i < std::size(open); ++i) {
    EXPECT_NE(shown.find("shown" + std::to_string(i)), std::string::npos) << open[i] + 1 << "\n"
                                                                          << shown;
  }
  EXPECT_EQ(pane_.Display("#{cursor_flag} #{wrap_flag}"), "1 1");
}

struct CrashCase {
  const char* name;  // the GRAPHROUTE_TEST_CRASH value
  const char* said;  // what whoever handles the fault after us prints ("" when nothing)
  friend void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }
};

class TmuxCrash : public TmuxTerminal, public ::testing::WithParamInterface<CrashCase> {};

// The terminal is restored and the fault still reaches its usual handler.
TEST_P(TmuxCrash, RestoresTheTerminal) {
  const TerminalSettings before = ReadSettings("before");
  pane_.TypeLine("ulimit -c 0");  // no core files left behind
  Launch(std::string("GRAPHROUTE_TEST_CRASH=") + GetParam().name);
  const int exitCode = ExitCode();
  EXPECT_NE(exitCode, -1) << "the program did not end";
  EXPECT_NE(exitCode, 0);
  EXPECT_NE(exitCode, 255);
  EXPECT_NE(pane_.PlainCapture().find(GetParam().said), std::string::npos) << pane_.PlainCapture();
  EXPECT_EQ(ReadSettings("after"), before);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kSegvReport = "AddressSanitizer";
#else
constexpr const char* kSegvReport = "";
#endif

INSTANTIATE_TEST_SUITE_P(Faults, TmuxCrash,
                         ::testing::Values(CrashCase{"segv", kSegvReport}, CrashCase{"abort", ""},
                                           CrashCase{"throw", "terminate called"}),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The example pass typed into the terminal shows, stage by stage, the model's
// own golden screens: search report and picture prompts included.
TEST_F(TmuxTerminal, ExamplePassShowsEveryStageAsTheModelDoes) {
  const Stage kPass[] = {
      {"", "dialogue/title_first_gate"},
      {"<Enter>", "dialogue/count_prompt"},
      {"3<Enter>", "dialogue/instruction_box"},
      {"x", nullptr},
      {"2 0<Enter>3 0<Enter>", "dialogue/graph_picture_prompt"},
      {"<Esc>", "dialogue/start_prompt"},  // a lone Esc: the next key waits for the next screen
      {"1<Enter>", "dialogue/end_prompt"},
      {"3<Enter>", "dialogue/route_picture_prompt"},
      {"<Esc>", "dialogue/continue_gate"},
      {"<Esc>", nullptr},
  };
  const ScriptRun model = RunScript(RunProgram, ScriptOf(kPass));
  ASSERT_TRUE(model.ended);
  ASSERT_EQ(model.exitCode, 0);

  Launch();
  ASSERT_NO_FATAL_FAILURE(WalkStages(kPass));
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_TRUE(ShowsScreen(model.screen));
}

// A graph file stands for the typing: after the key at the gate the terminal
// shows the very screen, cells, colours and cursor, that typing the same graph
// by hand gives; the endpoints are then typed by hand.
TEST_F(TmuxTerminal, GraphFileReachesThePicturePromptAsTypingItDoes) {
  const std::string graph = File("example graph.txt");
  std::ofstream(graph) << "# the example pass\n3\n2 0\n3 0\n";
  Launch("", "'" + graph + "'");
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("Enter");
  ASSERT_TRUE(ShowsGolden("dialogue/graph_picture_prompt"));
  const Screen fromFile = Captured().screen;
  const std::string cursor = pane_.Display("#{cursor_x},#{cursor_y}");
  const Stage kToTheEnd[] = {
      {"<Esc>", "dialogue/start_prompt"},
      {"1<Enter>3<Enter>", "dialogue/route_picture_prompt"},
      {"<Esc>", "dialogue/continue_gate"},
      {"<Esc>", nullptr},
  };
  ASSERT_NO_FATAL_FAILURE(WalkStages(kToTheEnd));
  EXPECT_EQ(ExitCode(), 0);

  Launch();
  TypeExampleGraph();
  EXPECT_TRUE(ShowsScreen(fromFile));
  EXPECT_EQ(pane_.Display("#{cursor_x},#{cursor_y}"), cursor);
}

// Lines of the pane's text that hold `text`.
int LinesWith(const std::string& capture, const std::string& text) {
  int lines = 0;
  std::size_t start = 0;
  while (start < capture.size()) {
    std::size_t end = capture.find('\n', start);
    if (end == std::string::npos) end = capture.size();
    if (capture.substr(start, end - start).find(text) != std::string::npos) ++lines;
    start = end + 1;
  }
  return lines;
}

// Cells of the upright line 2-3 of the path 1-2-3 (x = 166) that show no red,
// between the cells of its discs. Such a line is blank cells on a red ground,
// which a capture of the text alone does not show: the colours must. -1 when
// no cell lies wholly between the discs.
int UprightLineGaps(const Screen& shown) {
  const PicturePlacement place =
      PlacePicture(PictureKind::kCells, kScreenColumns, kScreenRows, 1, 2, 0, 0);
  VertexPoints points{};
  LayOutVertices(639, 479, 3, points);
  const int x = points.at[2].x;  // the same as vertex 3's
  int tx = 0;
  while (tx + 1 < place.width && (tx + 1) * kGraphicsWidth / place.width <= x) ++tx;
  constexpr int kRed = 4;
  int gaps = 0, checked = 0;
  for (int row = place.row; row < place.row + place.rows; ++row) {
    // Both half cells' pixels wholly between the discs (radius 10).
    const int top = 2 * (row - place.row) * kGraphicsHeight / place.height;
    const int bottom = 2 * (row - place.row + 1) * kGraphicsHeight / place.height;
    if (top <= points.at[3].y + 11 || bottom >= points.at[2].y - 11) continue;
    const Cell& cell = shown.At(place.column + tx, row);
    const bool red =
        Background(cell.attr) == kRed || (cell.glyph != ' ' && Foreground(cell.attr) == kRed);
    ++checked;
    if (!red) ++gaps;
  }
  return checked > 0 ? gaps : -1;
}

// tmux shows no pixels: both pictures come as half-block cells with the vertex
// numbers as characters, and a key brings the dialogue back exactly.
TEST_F(TmuxTerminal, PicturesShowAsTextCellsAndAKeyReturnsToTheDialogue) {
  Launch();
  ASSERT_NO_FATAL_FAILURE(TypeExampleGraph());
  pane_.Press("Enter");
  // The path 1-2-3: vertex 1 at the right, 2 at the bottom left, 3 at the top left.
  std::string shown;
  const auto showsPicture = [&] {
    shown = pane_.PlainCapture();
    const bool blocks = shown.find("\u2580") != std::string::npos ||
                        shown.find("\u2584") != std::string::npos ||
                        shown.find("\u2588") != std::string::npos;
    return blocks && shown.find("ENTER - ") == std::string::npos && LinesWith(shown, "1") >= 1 &&
           LinesWith(shown, "2") >= 1 && LinesWith(shown, "3") >= 1;
  };
  EXPECT_TRUE(WaitUntil(showsPicture)) << shown;
  pane_.Type("x");
  ASSERT_TRUE(ShowsGolden("dialogue/start_prompt"));
  pane_.TypeLine("1");
  pane_.TypeLine("3");
  ASSERT_TRUE(ShowsGolden("dialogue/route_picture_prompt"));
  pane_.Press("Enter");
  EXPECT_TRUE(WaitUntil(showsPicture)) << shown;
  EXPECT_EQ(UprightLineGaps(Captured().screen), 0) << pane_.Capture();
  pane_.Press("Space");
  ASSERT_TRUE(ShowsGolden("dialogue/continue_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

// No graphics adapter at all: the message wraps in the prompt's window and the program ends with 1.
TEST_F(TmuxTerminal, GraphicsOffEndsWithOneAtThePicture) {
  Launch("GRAPHROUTE_GRAPHICS=off");
  ASSERT_NO_FATAL_FAILURE(TypeExampleGraph());
  pane_.Press("Enter");
  EXPECT_EQ(ExitCode(), 1);
  EXPECT_TRUE(ShowsGolden("picture/graphics_error"));
}

// The step counter of a frame of the walk, "" when none is up ("4/6" in the top-left corner).
std::string WalkCounter(const std::string& capture, const std::string& total) {
  const std::size_t slash = capture.find("/" + total);
  if (slash == std::string::npos || slash == 0) return "";
  std::size_t start = slash;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(capture[start - 1]))) --start;
  return capture.substr(start, slash - start + 1 + total.size());
}

// --trace in text cells: the walk plays frame by frame after the route
// picture's key, Space holds it, "n" steps, and it ends on the route picture,
// the only one saved.
TEST_F(TmuxTerminal, TracePlaysTheWalkInTextCells) {
  const std::string saved = File("saved");
  std::filesystem::create_directory(saved);
  Launch("GRAPHROUTE_TRACE_MS=300 GRAPHROUTE_SAVE_PICTURES=" + saved, "--trace");
  TypeToTheRoutePrompt();
  if (HasFatalFailure()) return;
  pane_.Press("Enter");

  std::string counter;
  ASSERT_TRUE(WaitUntil([&] { return (counter = WalkCounter(pane_.PlainCapture(), "6")) != ""; }))
      << pane_.PlainCapture();
  pane_.Press("Space");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past a frame's time
  const std::string held = WalkCounter(pane_.PlainCapture(), "6");
  ASSERT_NE(held, "") << "the picture went while paused";
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_EQ(WalkCounter(pane_.PlainCapture(), "6"), held) << "paused, the walk stays";
  if (held != "6/6") {
    pane_.Type("n");
    const std::string next = std::to_string(std::stoi(held) + 1) + "/6";
    EXPECT_TRUE(WaitUntil([&] { return WalkCounter(pane_.PlainCapture(), "6") == next; }))
        << pane_.PlainCapture();
  }
  pane_.Press("Space");
  EXPECT_TRUE(WaitUntil([&] {
    const std::string shown = pane_.PlainCapture();
    return WalkCounter(shown, "6").empty() && shown.find("\u2580") != std::string::npos;
  })) << pane_.PlainCapture();
  pane_.Type("x");
  ASSERT_TRUE(ShowsGolden("dialogue/continue_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(saved))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "the route picture alone, no frame of the walk";
  EXPECT_TRUE(std::filesystem::exists(saved + "/picture-001.png"));
}

// The walk stepped across its whole length and back in text cells: End, then
// the left arrow and "p" back to the first frame, then the right arrow and "n"
// forward to the last, Home to the first again; each frame shows exactly the
// cells, colours included, it showed on the way there. A letter then ends it.
TEST_F(TmuxTerminal, TraceStepsBackAndForthInTextCells) {
  Launch("GRAPHROUTE_TRACE_MS=10000", "--trace");
  TypeToTheRoutePrompt();
  if (HasFatalFailure()) return;
  pane_.Press("Enter");
  std::string shown;
  const auto showsFrame = [&](const std::string& counter) {
    return WaitUntil([&] {
      shown = pane_.Capture();
      return WalkCounter(pane_.PlainCapture(), "6") == counter && pane_.Capture() == shown;
    });
  };
  ASSERT_TRUE(showsFrame("0/6")) << pane_.PlainCapture();
  std::string frames[7];
  frames[0] = shown;
  pane_.Press("End");
  ASSERT_TRUE(showsFrame("6/6")) << pane_.PlainCapture();
  frames[6] = shown;
  for (int k = 5; k >= 0; --k) {
    SCOPED_TRACE("back to " + std::to_string(k));
    k % 2 == 0 ? pane_.Press("Left") : pane_.Type("p");
    ASSERT_TRUE(showsFrame(std::to_string(k) + "/6")) << pane_.PlainCapture();
    if (k == 0) {
      EXPECT_EQ(shown, frames[0]) << "the first frame as it was first shown";
    }
    frames[k] = shown;
  }
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("on to " + std::to_string(k));
    k % 2 == 0 ? pane_.Press("Right") : pane_.Type("n");
    ASSERT_TRUE(showsFrame(std::to_string(k) + "/6")) << pane_.PlainCapture();
    EXPECT_EQ(shown, frames[k]) << "forward, the frame stepped back to";
  }
  pane_.Press("Home");
  ASSERT_TRUE(showsFrame("0/6")) << pane_.PlainCapture();
  EXPECT_EQ(shown, frames[0]);
  pane_.Type("q");
  EXPECT_TRUE(WaitUntil([&] {
    const std::string plain = pane_.PlainCapture();
    return WalkCounter(plain, "6").empty() && plain.find("\u2580") != std::string::npos;
  })) << pane_.PlainCapture();
  pane_.Type("x");
  ASSERT_TRUE(ShowsGolden("dialogue/continue_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

// Without --trace the program as started plays no walk: the route picture's
// key brings the route picture itself, though a frame would hold 5 s.
TEST_F(TmuxTerminal, WithoutTraceTheRoutePictureComesAtOnce) {
  Launch("GRAPHROUTE_TRACE_MS=5000");
  TypeToTheRoutePrompt();
  if (HasFatalFailure()) return;
  pane_.Press("Enter");
  std::string shown;
  ASSERT_TRUE(WaitUntil([&] {
    shown = pane_.PlainCapture();
    return shown.find("\u2580") != std::string::npos;
  })) << shown;
  EXPECT_EQ(WalkCounter(shown, "6"), "") << shown;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(WalkCounter(pane_.PlainCapture(), "6"), "") << "a frame of the walk came up";
  pane_.Type("x");
  ASSERT_TRUE(ShowsGolden("dialogue/continue_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

// Row `row` (from 1) of a plain capture.
std::string CapturedRow(const std::string& capture, int row) {
  std::istringstream lines(capture);
  std::string line;
  for (int i = 0; i < row && std::getline(lines, line);) ++i;
  return line;
}

// The route of the search report, "1 2 4 5", as its second line shows it.
std::string ReportedRoute(const std::string& capture) {
  std::string line = CapturedRow(capture, 5);
  const std::size_t from = line.find_first_of("0123456789");
  if (from == std::string::npos) return "";
  line = line.substr(from);
  for (std::size_t at = line.find(" \u25a0\u25ba "); at != std::string::npos;
       at = line.find(" \u25a0\u25ba "))
    line.replace(at, std::string(" \u25a0\u25ba ").size(), " ");
  return line.substr(0, line.find_last_of("0123456789") + 1);
}

// --save-graphs: a whole pass typed by hand leaves graph-001.txt, which the
// batch run reads as the graph typed (the route the dialogue reported); the
// next pass's graph is graph-002.txt as soon as its entry ends.
TEST_F(TmuxTerminal, SavedGraphsReadBackAsTyped) {
  const std::string kept = File("kept");
  std::filesystem::create_directory(kept);
  Launch("", "--save-graphs " + kept);
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("Enter");
  pane_.TypeLine("5");
  pane_.Type("x");
  pane_.TypeLine("2 3 3 0");  // 3 twice
  pane_.TypeLine("1 4 9 0");  // 1 lower, 9 past the count: passed over
  pane_.TypeLine("5 0");
  pane_.TypeLine("5 0");
  ASSERT_TRUE(ShowsGolden("dialogue/graph_picture_prompt"));
  EXPECT_TRUE(std::filesystem::exists(kept + "/graph-001.txt"));
  pane_.Press("Escape");
  ASSERT_TRUE(ShowsGolden("dialogue/start_prompt"));
  pane_.TypeLine("1");
  pane_.TypeLine("5");
  const ScriptRun report = RunScript(
      RunProgram,
      "<Enter>5<Enter>x2 3 3 0<Enter>1 4 9 0<Enter>5 0<Enter>5 0<Enter><Esc>1<Enter>5<Enter>");
  ASSERT_TRUE(ShowsScreen(report.screen));
  const std::string reported = ReportedRoute(pane_.PlainCapture());
  ASSERT_EQ(reported, "1 2 4 5") << pane_.PlainCapture();
  pane_.Press("Escape");
  ASSERT_TRUE(ShowsGolden("dialogue/continue_gate"));

  const PlainRun batch = RunBatch({"--route", "1", "5", kept + "/graph-001.txt"});
  EXPECT_EQ(batch.end.exitCode, 0) << batch.errors;
  EXPECT_EQ(batch.output, reported + "\n");

  pane_.Press("Enter");
  pane_.TypeLine("2");
  pane_.Type("x");
  pane_.TypeLine("2 0");
  ASSERT_TRUE(ShowsGolden("dialogue/graph_picture_prompt"));
  EXPECT_TRUE(std::filesystem::exists(kept + "/graph-002.txt"));
  const PlainRun second = RunBatch({"--route", "2", "1", kept + "/graph-002.txt"});
  EXPECT_EQ(second.output, "2 1\n") << second.errors;
  pane_.Press("Escape");
  ASSERT_TRUE(ShowsGolden("dialogue/start_prompt"));  // a lone Esc, before the next key
  pane_.TypeLine("1");
  pane_.TypeLine("2");
  EXPECT_TRUE(WaitUntil([&] { return ReportedRoute(pane_.PlainCapture()) == "1 2"; }));
  pane_.Press("Escape");
  ASSERT_TRUE(ShowsGolden("dialogue/continue_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

// A folder that cannot take the graph: the notice on the bottom row, and the
// pass goes on to its route and the next gate as ever.
TEST_F(TmuxTerminal, AGraphThatCannotBeKeptIsANotice) {
  const std::string missing = File("missing");
  Launch("", "--save-graphs " + missing);
  TypeExampleLists();
  // The notice within the pane's 80 columns, under the graph picture's prompt:
  // the scratch folder's long name gives way, the reason stays whole.
  const std::string end = "/graph-001.txt: нет такого каталога";
  std::string shown;
  EXPECT_TRUE(WaitUntil([&] {
    shown = pane_.PlainCapture();
    const std::string row = CapturedRow(shown, 25);
    const auto characters = std::count_if(row.begin(), row.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return row.starts_with("Граф не сохранён: /") && row.ends_with(end) && characters <= 80 &&
           shown.find("ENTER - ") != std::string::npos;
  })) << shown;
  pane_.Press("Escape");
  EXPECT_TRUE(WaitUntil(
      [&] { return (shown = pane_.PlainCapture()).find("ENTER - ") == std::string::npos; }));
  pane_.TypeLine("1");
  pane_.TypeLine("3");
  EXPECT_TRUE(WaitUntil([&] { return ReportedRoute(shown = pane_.PlainCapture()) == "1 2 3"; }))
      << shown;
  pane_.Press("Escape");
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace

namespace {

// The English example pass in a real terminal: every stage shows the golden
// the model gives with the English catalogue, which the built program finds
// beside itself.
TEST_F(TmuxTerminal, EnglishPassShowsTheModelsEnglishScreens) {
  const Stage kPass[] = {
      {"", "english/title_first_gate"},
      {"<Enter>", "english/count_prompt"},
      {"3<Enter>", "english/instruction_box"},
      {"x", nullptr},
      {"2", "english/neighbour_box_1"},
      {" 0<Enter>3 0<Enter>", "english/graph_picture_prompt"},
      {"<Esc>", "english/start_prompt"},
      {"1<Enter>", "english/end_prompt"},
      {"3<Enter>", "english/route_found"},
      {"<Esc>", "english/continue_gate"},
      {"<Esc>", nullptr},
  };
  Launch("LANGUAGE=en");
  ASSERT_NO_FATAL_FAILURE(WalkStages(kPass));
  EXPECT_EQ(ExitCode(), 0);
}

// Each language shipped beside English, a whole pass in a real terminal:
// every stage shows the golden the model gives with its catalogue, its own
// letters and all, chosen the ways a user chooses it.
TEST_F(TmuxTerminal, EachShippedLanguageShowsTheModelsScreens) {
  const struct {
    const char* language;
    const char* environment;
    const char* arguments;
  } languages[] = {
      {"de", "LANGUAGE=de", ""},
      {"fr", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", ""},
      {"es", "", "--language es_ES.UTF-8"},
      {"uk", "LANGUAGE=uk:en", ""},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.language);
    const std::string folder = std::string("languages/") + language.language + "/";
    const std::string goldens[] = {"title_first_gate",     "count_prompt", "instruction_box",
                                   "graph_picture_prompt", "start_prompt", "end_prompt",
                                   "route_found",          "continue_gate"};
    std::vector<std::string> named;
    for (const std::string& golden : goldens) named.push_back(folder + golden);
    const Stage pass[] = {
        {"", named[0].c_str()},
        {"<Enter>", named[1].c_str()},
        {"3<Enter>", named[2].c_str()},
        {"x", nullptr},
        {"2 0<Enter>3 0<Enter>", named[3].c_str()},
        {"<Esc>", named[4].c_str()},
        {"1<Enter>", named[5].c_str()},
        {"3<Enter>", named[6].c_str()},
        {"<Esc>", named[7].c_str()},
        {"<Esc>", nullptr},
    };
    Launch(language.environment, language.arguments);
    ASSERT_NO_FATAL_FAILURE(WalkStages(pass));
    EXPECT_EQ(ExitCode(), 0);
  }
}

// A translator's catalogue, compiled with msgfmt and given through
// GRAPHROUTE_LOCALEDIR, shows its language's letters on the screen; and with
// LANGUAGE=de:en a text German lacks is English, not Russian.
TEST_F(TmuxTerminal, TranslatorsCatalogueShowsItsLettersAndFallsBackAlongLanguage) {
  const struct {
    const char* language;
    const char* title;  // in place of the shipped title
  } catalogues[] = {
      {"de", "Länge für Schließen"},
      {"fr", "é è à ç"},
      {"es", "ñ í Ñ Í"},
      {"uk", "і ї є ґ Ґ"},
  };
  const auto compile = [&](const std::string& language, const std::string& po) {
    const std::string messages = File("locale/" + language + "/LC_MESSAGES");
    std::filesystem::create_directories(messages);
    std::ofstream(File(language + ".po")) << po;
    return std::system(
        ("msgfmt -o '" + messages + "/graphroute.mo' '" + File(language + ".po") + "'").c_str());
  };
  for (const auto& catalogue : catalogues) {
    SCOPED_TRACE(catalogue.language);
    std::string po = ReadWholeFile(std::string(PO_DIR "/") + catalogue.language + ".po");
    const std::size_t title = po.find("msgstr \"", po.find("msgid \"Поиск маршрута в графе\""));
    ASSERT_NE(title, std::string::npos);
    po.replace(title, po.find('\n', title) - title,
               std::string("msgstr \"") + catalogue.title + "\"");
    ASSERT_EQ(compile(catalogue.language, po), 0);
    Launch("GRAPHROUTE_LOCALEDIR=" + File("locale") + " LANGUAGE=" + catalogue.language);
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      shown = pane_.PlainCapture();
      return shown.find("║     " + std::string(catalogue.title) + "    ║") != std::string::npos;
    })) << shown;
    pane_.Press("Escape");
    EXPECT_EQ(ExitCode(), 0);
  }
  // German without its title, English beside it: the title in English, the gate in German.
  std::string po = ReadWholeFile(PO_DIR "/de.po");
  const std::string title = "msgstr \"Routensuche in einem Graphen\"";
  ASSERT_NE(po.find(title), std::string::npos);
  po.replace(po.find(title), title.size(), "msgstr \"\"");
  ASSERT_EQ(compile("de", po), 0);
  std::filesystem::create_directories(File("locale/en/LC_MESSAGES"));
  std::filesystem::copy_file(LOCALE_DIR "/en/LC_MESSAGES/graphroute.mo",
                             File("locale/en/LC_MESSAGES/graphroute.mo"),
                             std::filesystem::copy_options::overwrite_existing);
  for (const char* list : {"de:en", "de"}) {
    SCOPED_TRACE(list);
    const std::string wanted =
        std::string(list) == "de" ? "Поиск маршрута в графе" : "Route search in a graph";
    Launch("GRAPHROUTE_LOCALEDIR=" + File("locale") + " LANGUAGE=" + list);
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      shown = pane_.PlainCapture();
      return shown.find(wanted) != std::string::npos &&
             shown.find("│ESC - Schließen│") != std::string::npos;
    })) << shown;
    pane_.Press("Escape");
    EXPECT_EQ(ExitCode(), 0);
  }
}

// --language wins over the environment, either way.
TEST_F(TmuxTerminal, LanguageOptionOverridesTheEnvironment) {
  Launch("LANGUAGE=en", "--language ru");
  ASSERT_TRUE(ShowsGolden("dialogue/title_first_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
  Launch("LANGUAGE=ru LANG=C.UTF-8", "--language=en");
  ASSERT_TRUE(ShowsGolden("english/title_first_gate"));
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

// A translator's change to po/en.po, compiled with msgfmt and nothing else
// rebuilt, is what the program shows; the gate's box grows to the new word.
TEST_F(TmuxTerminal, ChangedCatalogueShowsItsTextWithoutACodeChange) {
  std::string po = ReadWholeFile(PO_DIR "/en.po");
  const std::string exit = "msgstr \"Exit\"";
  ASSERT_NE(po.find(exit), std::string::npos);
  po.replace(po.find(exit), exit.size(), "msgstr \"Leave now\"");
  std::ofstream(File("en.po")) << po;
  const std::string messages = File("locale/en/LC_MESSAGES");
  std::filesystem::create_directories(messages);
  ASSERT_EQ(
      std::system(("msgfmt -o '" + messages + "/graphroute.mo' '" + File("en.po") + "'").c_str()),
      0);
  Launch("GRAPHROUTE_LOCALEDIR=" + File("locale") + " LANGUAGE=en");
  EXPECT_TRUE(WaitUntil([&] {
    const std::string shown = pane_.PlainCapture();
    return shown.find("\u2502ESC - Leave now\u2502    \u2502ENTER - Enter\u2502") !=
               std::string::npos &&
           shown.find("Route search in a graph") != std::string::npos;
  })) << pane_.PlainCapture();
  pane_.Press("Escape");
  EXPECT_EQ(ExitCode(), 0);
}

}  // namespace
