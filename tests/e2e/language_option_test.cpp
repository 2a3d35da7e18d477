// --language on the command line, and what the language leaves alone: the
// batch run's output and every error message stay English for scripts.
#include <gtest/gtest.h>

#include <string>

#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

// Runs the real program with --language and with LANGUAGE set, and compares its exit code and its
// two outputs with fixed text. Refusals run on a pty, where the dialogue could otherwise start;
// the batch and help runs go through RunBatch. The routes are asked of one small graph file in a
// scratch folder, written by ExampleFile.
std::string ExampleFile() {
  static const ScratchFolder folder("graphroute-language");  // removed when the tests end
  // Three vertices, then the lists of vertices 1 and 2, each closed by 0: 1 leads to 2 and 2 to 3,
  // so the route from 1 to 3 is 1 2 3.
  return WriteScratchFile(folder.Path(), "example.txt", "3\n2 0\n3 0\n");
}

TEST(LanguageOption, RefusedWithoutALanguageOrACatalogue) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--language"},
       "graphroute: --language takes a language, such as ru, de or de_DE.UTF-8: none given\n"},
      {{"--language", "en", "--language", "ru"}, "graphroute: --language given twice\n"},
      {{"--language", "nl_NL.UTF-8"},
       "graphroute: no messages in language 'nl_NL.UTF-8' were found; try --language ru\n"},
      {{"--language=en/../de"},
       "graphroute: 'en/../de' is not a language name, such as ru, de or de_DE.UTF-8\n"},
      {{"--language=de_DE.UTF-8/x"},
       "graphroute: 'de_DE.UTF-8/x' is not a language name, such as ru, de or de_DE.UTF-8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const PlainRun run = RunWith(GRAPHROUTE_BINARY, Stream::kPty, Stream::kPty, c.arguments,
                                 {"TERM=xterm-256color"});
    ASSERT_TRUE(run.end.exited);
    EXPECT_EQ(run.end.exitCode, 2);
    EXPECT_EQ(run.errors, c.error);
    EXPECT_EQ(run.output, "");  // refused before the terminal is touched
  }
}

// The batch run speaks to scripts: the same bytes in any language.
TEST(LanguageOption, BatchOutputAndErrorsStayEnglish) {
  const std::string file = ExampleFile();
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{"LANGUAGE=en"}, std::vector<std::string>{"LANGUAGE=ru"},
        std::vector<std::string>{"LANGUAGE=de:fr"}, std::vector<std::string>{"LANG=uk_UA.UTF-8"}}) {
    SCOPED_TRACE(environment[0]);
    const PlainRun route = RunBatch({"--route", "1", "3", file}, environment);
    EXPECT_EQ(route.output, "1 2 3\n");
    const PlainRun json =
        RunBatch({"--language", "en", "--route", "1", "3", "--json", file}, environment);
    EXPECT_NE(json.output.find("\"route\""), std::string::npos) << json.output;
    const PlainRun missing = RunBatch({"--route", "1", "3", file + ".none"}, environment);
    EXPECT_EQ(missing.end.exitCode, 2);
    EXPECT_NE(missing.errors.find("graphroute: "), std::string::npos);
    for (unsigned char c : route.output + json.output + missing.errors)
      EXPECT_LT(c, 0x80) << "not plain English";
  }
}

TEST(LanguageOption, HelpSaysHowTheLanguageIsChosen) {
  const PlainRun run = RunBatch({"--help"});
  EXPECT_EQ(run.end.exitCode, 0);
  for (const char* line :
       {"  --language LANG ", "(de, de_DE, de_DE.UTF-8); installed:\n",
        "                         ru de en es fr uk\n", "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n",
        "LANGUAGE may list several (de:en)", "GRAPHROUTE_LOCALEDIR=DIR"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line;
}

}  // namespace
