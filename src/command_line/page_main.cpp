// The entry point of the web page's build: the same program as main.cpp, its
// terminal the page's. The page passes what a command line would: --trace
// when the walk is to be shown, --save-graphs for the graphs typed (which the
// page offers as links and downloads), and the graph file it read into the
// module's file system. Each frame of a walk tells the page its step.
#include <emscripten.h>

#include <memory>
#include <string>

#include "command_line/command_line.h"
#include "command_line/graph_file_load.h"
#include "command_line/language_choice.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/graph_saving.h"
#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "picture/frame_stepper.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_session.h"

namespace {

void ShowStepInPage(const FrameStepper& frames, void* context) {
  const auto* names = static_cast<const VertexNames*>(context);
  PageShowStep(frames.ShownStepWords(names).c_str());
}

// The page's "show the walk" switch, from the next route picture on. The
// page calls in with no way to name a run, so the switch is the page's own,
// one for the module, set afresh by each run from its --trace.
bool pageShowsWalk = false;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void graphroute_show_walk(int on) {
  pageShowsWalk = on != 0;
}

int main(int argc, char* argv[]) {
  CommandLine line;
  DialogueTexts texts;  // this run's language, Russian until one is chosen
  if (const auto answered = ReadCommandLine(argc, argv, line))
    return EndBeforeStartInPage(*answered);
  if (const auto refused = ChooseLanguage(line.language, ProcessEnvironment, texts))
    return EndBeforeStartInPage(*refused);
  pageShowsWalk = line.trace;
  // The graph every pass takes, when one is given: on the heap, being large,
  // and kept for the whole run, whose pictures and steps read its names.
  const auto graphFile = std::make_unique<GraphFile>();
  if (line.graphFile != nullptr) {
    if (const auto refused =
            LoadGraphFile(line.graphFile, *graphFile, line.format, {line.undirected}))
      return EndBeforeStartInPage(*refused);
  }
  GraphSaving graphSaving(line.saveGraphs);
  // The step's words name the vertices as the file does.
  const DialogueSetup setup{.graphSaving = &graphSaving,
                            .frameShown = ShowStepInPage,
                            .frameContext = line.graphFile != nullptr ? &graphFile->names : nullptr,
                            .traceWalk = &pageShowsWalk,
                            .graphFile = line.graphFile != nullptr ? graphFile.get() : nullptr};
  const PlatformWords words = PlatformWordsOf(texts);
  return RunInPage(words, [&texts, &setup](TextConsole& console, GraphicsScreen& graphics) {
    RunDialogue(console, graphics, texts, setup);
  });
}
