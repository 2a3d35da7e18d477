// The entry point of the web page's build: the same program as main.cpp, its
// terminal the page's. The page passes what a command line would: --trace
// when the walk is to be shown, and the graph file it read into the module's
// file system.
#include <emscripten.h>

#include "command_line/command_line.h"
#include "command_line/graph_file_load.h"
#include "command_line/language_choice.h"
#include "dialogue/program_flow.h"
#include "dialogue/trace_option.h"
#include "platform/web/web_session.h"

namespace {

GraphFile graphFile;  // the graph every pass takes, when one is given

}  // namespace

// The page's "show the walk" switch, from the next route picture on.
extern "C" EMSCRIPTEN_KEEPALIVE void graphroute_show_walk(int on) {
  RequestTrace(on != 0);
}

int main(int argc, char* argv[]) {
  CommandLine line;
  if (const auto answered = ReadCommandLine(argc, argv, line))
    return EndBeforeStartInPage(*answered);
  if (const auto refused = ChooseLanguage(line.language, ProcessEnvironment))
    return EndBeforeStartInPage(*refused);
  RequestTrace(line.trace);
  if (line.graphFile != nullptr) {
    if (const auto refused =
            LoadGraphFile(line.graphFile, graphFile, line.format, {line.undirected}))
      return EndBeforeStartInPage(*refused);
    TypeEveryGraphFrom(graphFile);
  }
  return RunInPage(RunProgram);
}
