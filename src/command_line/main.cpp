#include <cstdlib>
#include <memory>

#include "command_line/batch_run.h"
#include "command_line/command_line.h"
#include "command_line/graph_file_load.h"
#include "command_line/language_choice.h"
#include "command_line/vertex_list.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/graph_saving.h"
#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "platform/files/temporary_list.h"
#include "platform/terminal/terminal_session.h"

int main(int argc, char* argv[]) {
  // A break in the middle of a write takes the half-written file with it;
  // under the terminal its own handlers take over, and let the write finish.
  RemoveTemporariesOnSignals();
  CommandLine line;
  DialogueTexts texts;  // this run's language, Russian until one is chosen
  if (const auto answered = ReadCommandLine(argc, argv, line)) return *answered;
  if (line.route) return RunBatch(line);  // for scripts: English whatever the locale
  if (line.vertices) return ListVertices(line);
  if (const auto refused = ChooseLanguage(line.language, ProcessEnvironment, texts))
    return *refused;
  GraphSaving graphSaving(line.saveGraphs);
  // The graph every pass takes, when one is given: on the heap, being large,
  // and kept for the whole run, whose pictures read its names.
  const auto graphFile = std::make_unique<GraphFile>();
  if (line.graphFile != nullptr) {  // read and checked in full before the terminal is touched
    if (const auto refused =
            LoadGraphFile(line.graphFile, *graphFile, line.format, {line.undirected}))
      return *refused;
  }
  if (const auto refused = RefuseUnusableTerminal(std::getenv("TERM"))) return *refused;
  const bool traceWalk = line.trace;
  const DialogueSetup setup{.graphSaving = &graphSaving,
                            .traceWalk = &traceWalk,
                            .graphFile = line.graphFile != nullptr ? graphFile.get() : nullptr};
  const PlatformWords words = PlatformWordsOf(texts);
  return RunInTerminal(words, [&texts, &setup](TextConsole& console, GraphicsScreen& graphics) {
    RunDialogue(console, graphics, texts, setup);
  });
}
