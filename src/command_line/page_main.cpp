// The entry point of the web page's build: the same program as main.cpp, its
// terminal the page's. The page passes what a command line would: --trace
// when the walk is to be shown, --save-graphs for the graphs typed (which the
// page offers as links and downloads), and the graph file it read into the
// module's file system. Each frame of a walk tells the page its step.
#include <emscripten.h>

#include <string>

#include "command_line/command_line.h"
#include "command_line/graph_file_load.h"
#include "command_line/language_choice.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/graph_saving.h"
#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "dialogue/trace_option.h"
#include "picture/frame_stepper.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_session.h"

namespace {

GraphFile graphFile;  // the graph every pass takes, when one is given

void ShowStepInPage(const FrameStepper& frames, void* context) {
  const auto* names = static_cast<const VertexNames*>(context);
  PageShowStep(frames.ShownStepWords(names).c_str());
}

}  // namespace

// The page's "show the walk" switch, from the next route picture on.
extern "C" EMSCRIPTEN_KEEPALIVE void graphroute_show_walk(int on) {
  RequestTrace(on != 0);
}

int main(int argc, char* argv[]) {
  CommandLine line;
  DialogueTexts texts;  // this run's language, Russian until one is chosen
  if (const auto answered = ReadCommandLine(argc, argv, line))
    return EndBeforeStartInPage(*answered);
  if (const auto refused = ChooseLanguage(line.language, ProcessEnvironment, texts))
    return EndBeforeStartInPage(*refused);
  RequestTrace(line.trace);
  if (line.graphFile != nullptr) {
    if (const auto refused =
            LoadGraphFile(line.graphFile, graphFile, line.format, {line.undirected}))
      return EndBeforeStartInPage(*refused);
    TypeEveryGraphFrom(graphFile);
  }
  GraphSaving graphSaving(line.saveGraphs);
  // The step's words name the vertices as the file does.
  const DialogueSetup setup{&graphSaving, ShowStepInPage,
                            line.graphFile != nullptr ? &graphFile.names : nullptr};
  const PlatformWords words = PlatformWordsOf(texts);
  return RunInPage(words, [&texts, &setup](TextConsole& console, GraphicsScreen& graphics) {
    RunDialogue(console, graphics, texts, setup);
  });
}
