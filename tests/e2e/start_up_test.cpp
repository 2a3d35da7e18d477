// What the real binary does before and as it first draws: --help and
// --version, refused arguments and terminals that cannot show it, and the
// first screen under locales whose character set is not UTF-8.

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/program_flow.h"
#include "platform/console/cp866.h"
#include "platform/console/screen_dump.h"
#include "platform/terminal/output/output_charset.h"
#include "support/golden.h"
#include "support/program_run.h"
#include "support/pty_process.h"
#include "support/vterm_screen.h"

namespace {

using std::chrono::seconds;

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');  // a pty's output processing turns LF into CR LF
  return text;
}

bool EachLineFits80Columns(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 80) return false;
  return true;
}

// --- options that answer and exit ---

struct AnswerCase {
  const char* name;
  std::vector<std::string> arguments;
  Stream input;
  Stream output;
  std::vector<std::string> environment;
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class AnsweringOption : public ::testing::TestWithParam<AnswerCase> {};

// Exit 0, the answer on standard output, nothing on standard error, and never
// an escape sequence, whatever the streams are and whatever TERM says.
TEST_P(AnsweringOption, AnswersOnStandardOutputAndExits0) {
  const AnswerCase& c = GetParam();
  const PlainRun run = RunWith(GRAPHROUTE_BINARY, c.input, c.output, c.arguments, c.environment);
  ASSERT_TRUE(run.end.ended);
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  if (c.output == Stream::kNull) return;  // nothing to read back: the exit and silence are the test

  const std::string output = WithoutCarriageReturns(run.output);
  if (c.arguments.front() == "--version") {
    EXPECT_EQ(output.rfind("graphroute " GRAPHROUTE_VERSION "\n", 0), 0u) << output;
    for (const char* mentioned :
         {"Copyright (C) 2026 the graphroute authors\n", "License MIT", "NO WARRANTY"})
      EXPECT_NE(output.find(mentioned), std::string::npos) << mentioned;
    EXPECT_TRUE(EachLineFits80Columns(output));
  } else {
    EXPECT_EQ(output.rfind("Usage: graphroute", 0), 0u) << output;
    for (const char* mentioned :
         {"--version", "Ctrl+\\", "GRAPHROUTE_GRAPHICS", "GRAPHROUTE_COLOURS",
          "GRAPHROUTE_SAVE_PICTURES", "GRAPHROUTE_ESC_TIMEOUT_MS", "106", "255", "graphroute(1)"})
      EXPECT_NE(output.find(mentioned), std::string::npos) << mentioned;
    EXPECT_TRUE(EachLineFits80Columns(output));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, AnsweringOption,
    ::testing::Values(
        AnswerCase{"HelpPipeToPipe", {"--help"}, Stream::kPipe, Stream::kPipe, {}},
        AnswerCase{"HelpNullToNull", {"--help"}, Stream::kNull, Stream::kNull, {}},
        AnswerCase{"HelpOnADumbTerminal", {"--help"}, Stream::kPty, Stream::kPty, {"TERM=dumb"}},
        AnswerCase{"VersionNullToPipe", {"--version"}, Stream::kNull, Stream::kPipe, {}},
        AnswerCase{"VersionPipeToNull", {"--version"}, Stream::kPipe, Stream::kNull, {}},
        AnswerCase{"VersionWithoutTerm", {"--version"}, Stream::kPipe, Stream::kPipe, {"TERM"}},
        AnswerCase{"VersionTwice", {"--version", "--version"}, Stream::kNull, Stream::kPipe, {}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// --- refusals ---

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  std::string errorLine;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// On a terminal that would otherwise do: exit 2, the one line on standard
// error, and not a byte to the terminal.
TEST_P(Refusal, OneLineOnStandardErrorAndExit2) {
  const RefusalCase& c = GetParam();
  std::vector<std::string> environment = {"TERM=xterm-256color"};
  environment.insert(environment.end(), c.environment.begin(), c.environment.end());
  const PlainRun run =
      RunWith(GRAPHROUTE_BINARY, Stream::kPty, Stream::kPty, c.arguments, environment);
  ASSERT_TRUE(run.end.ended);
  EXPECT_TRUE(run.end.exited);
  EXPECT_EQ(run.end.exitCode, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, c.errorLine);
}

std::string CannotShow(const char* term) {
  return std::string("graphroute: this terminal (") + term +
         ") cannot show full-screen programs; run it in a terminal emulator such as xterm\n";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Refusal,
    ::testing::Values(
        RefusalCase{"ShortOption",
                    {"-h"},
                    {},
                    "graphroute: unknown argument '-h'; try 'graphroute --help'\n"},
        RefusalCase{"EscapeAndControlsShownAsQuestionMarks",
                    {"--a\x1b[2J\x7f\n\xD0\xB6"},
                    {},
                    "graphroute: unknown argument '--a?[2J??\xD0\xB6'; try 'graphroute --help'\n"},
        RefusalCase{"C1BidiAndBrokenUtf8ShownAsQuestionMarks",
                    {"--\x9B"
                     "2J\xC2\x9B\xE2\x80\xAEgpj\xD0"},
                    {},
                    "graphroute: unknown argument '--?2J??gpj?'; try 'graphroute --help'\n"},
        // Any other word is a graph file; its name is shown as safely.
        RefusalCase{"GraphFileNameShownAsSafely",
                    {"a\x1b[2J\x7f\n\xD0\xB6"},
                    {},
                    "graphroute: a?[2J??\xD0\xB6: no such file or directory\n"},
        RefusalCase{"EmptyArgument",
                    {""},
                    {},
                    "graphroute: unknown argument ''; try 'graphroute --help'\n"},
        // An answering option says what it will not take, rather than pass it over.
        RefusalCase{"VersionWithAnOperand",
                    {"--version", "extra"},
                    {},
                    "graphroute: --version takes no operand: 'extra' given beside it\n"},
        RefusalCase{"HelpWithAValue",
                    {"--help=all"},
                    {},
                    "graphroute: --help takes no value: '--help=all'\n"},
        RefusalCase{"UnknownAfterAKnownOne",
                    {"--version", "--colour"},
                    {},
                    "graphroute: unknown argument '--colour'; try 'graphroute --help'\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Terminals, Refusal,
    ::testing::Values(RefusalCase{"TermUnset", {}, {"TERM"}, CannotShow("TERM not set")},
                      RefusalCase{"TermEmpty", {}, {"TERM="}, CannotShow("TERM empty")},
                      RefusalCase{"TermDumb", {}, {"TERM=dumb"}, CannotShow("TERM=dumb")}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// --- the locale's character set ---

// A locale compiled into a folder of its own and found through LOCPATH, so the
// machine's locales stay as they are.
class CompiledLocale {
 public:
  CompiledLocale(const char* charmap, const char* source, const std::string& name) {
    std::string pattern = ::testing::TempDir() + "graphroute-locale-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    // -c: a charmap without some of the source's characters is a warning, not a failure.
    const std::string command = std::string("localedef -c -f ") + charmap + " -i " + source + " '" +
                                folder_ + "/" + name + "' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str());
    made_ = std::filesystem::exists(folder_ + "/" + name + "/LC_CTYPE");
  }
  ~CompiledLocale() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  CompiledLocale(const CompiledLocale&) = delete;
  CompiledLocale& operator=(const CompiledLocale&) = delete;

  bool made() const { return made_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  bool made_ = false;
};

// `bytes` in `charset` as UTF-8; a sequence cut off at the end is left for later.
std::string DecodeToUtf8(const std::string& bytes, const char* charset) {
  iconv_t decoder = iconv_open("UTF-8", charset);
  if (decoder == reinterpret_cast<iconv_t>(-1)) return "";
  std::string decoded;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char buffer[4096];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(decoder, &in, &inLeft, &out, &outLeft);
    decoded.append(buffer, static_cast<std::size_t>(out - buffer));
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == EILSEQ) {
      decoded += '?';
      ++in;
      --inLeft;
    } else if (errno != E2BIG) {
      break;
    }
  }
  iconv_close(decoder);
  return decoded;
}

// Whether `charset` holds `c`, asked of iconv directly rather than of the converter.
bool CharsetHolds(const char* charset, char32_t c) {
  iconv_t encoder = iconv_open(charset, "UTF-8");
  if (encoder == reinterpret_cast<iconv_t>(-1)) return false;
  std::string utf8;
  AppendUtf8(utf8, c);
  char* in = utf8.data();
  std::size_t inLeft = utf8.size();
  char buffer[16];
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  const bool held = iconv(encoder, &in, &inLeft, &out, &outLeft) == 0 && inLeft == 0;
  iconv_close(encoder);
  return held;
}

std::string CellLayers(const Screen& screen) {
  const std::string dump = DumpScreen(screen);
  return dump.substr(dump.find('\n') + 1);  // the first line is the model's window and cursor
}

struct LocaleCase {
  const char* name;
  const char* charset;  // what the terminal decodes
  const char* charmap;  // nullptr: a locale every system has
  const char* source;
  const char* locale;
  friend void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }
};

class FirstScreenInLocale : public ::testing::TestWithParam<LocaleCase> {};

// The terminal decodes the program's bytes in the locale's set and must show
// the model's first screen, with the documented stand-ins exactly where the
// set lacks a glyph.
TEST_P(FirstScreenInLocale, ShowsTheModelWithStandInsForMissingGlyphs) {
  const LocaleCase& c = GetParam();
  std::vector<std::string> environment = {"TERM=xterm-256color", "COLORTERM=truecolor",
                                          std::string("LC_ALL=") + c.locale};
  std::unique_ptr<CompiledLocale> compiled;
  if (c.charmap != nullptr) {
    compiled = std::make_unique<CompiledLocale>(c.charmap, c.source, c.locale);
    ASSERT_TRUE(compiled->made()) << "localedef could not build " << c.locale
                                  << " (packages locales and libc-bin)";
    environment.push_back("LOCPATH=" + compiled->folder());
  }

  const ScriptRun model = RunScript(RunProgram, "");
  ASSERT_TRUE(MatchesGolden(model.screen, "dialogue/title_first_gate"));
  Screen expected = model.screen;
  int standIns = 0;
  for (int y = 1; y <= kScreenRows; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      Cell& cell = expected.At(x, y);
      if (CharsetHolds(c.charset, cell.glyph)) continue;
      cell.glyph = static_cast<unsigned char>(AsciiStandIn(cell.glyph));
      ++standIns;
    }
  }
  const std::string want = CellLayers(expected);

  PtyProcess program(GRAPHROUTE_BINARY, 80, 25, environment);
  ASSERT_TRUE(program.started());
  std::string output;
  std::string shown;
  const bool matched = program.ReadUntil(
      output,
      [&](const std::string& seen) {
        VtermScreen terminal;
        terminal.Feed(DecodeToUtf8(seen, c.charset));
        shown = CellLayers(terminal.Read(ColourMode::kTrueColour).screen);
        return shown == want;
      },
      seconds(30));
  EXPECT_TRUE(matched) << standIns << " stand-ins expected; differences:\n"
                       << DiffLines(want, shown);

  program.Write("\x1b");  // Esc at the gate
  const ProcessEnd end = program.WaitForEnd(seconds(10));
  EXPECT_TRUE(end.ended && end.exited);
  EXPECT_EQ(end.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, FirstScreenInLocale,
    ::testing::Values(
        // The C locale's ASCII is taken as "not set": the output stays UTF-8.
        LocaleCase{"CLocaleStaysUtf8", "UTF-8", nullptr, nullptr, "C"},
        // Cyrillic and both kinds of box line are in KOI8-R: no stand-in at all.
        LocaleCase{"Koi8r", "KOI8-R", "KOI8-R", "ru_RU", "ru_RU.KOI8-R"},
        // Latin-1 has neither: box lines as + - |, every letter of the title a '?'.
        LocaleCase{"Latin1", "ISO-8859-1", "ISO-8859-1", "en_US", "en_US.ISO-8859-1"}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

}  // namespace
