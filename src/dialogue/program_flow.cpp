#include "dialogue/program_flow.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "dialogue/box_writing.h"
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/endpoint_prompts.h"
#include "dialogue/enter_graph.h"
#include "dialogue/graph_keys.h"
#include "dialogue/graph_saving.h"
#include "dialogue/program_state.h"
#include "dialogue/search_report.h"
#include "dialogue/trace_option.h"
#include "graph/files/graph_file.h"
#include "graph/route_search.h"
#include "picture/draw_graph.h"
#include "picture/vertex_name_labels.h"
#include "picture/walk_player.h"
#include "platform/console/program_end.h"
#include "platform/console/text_console.h"

namespace {

constexpr uint8_t kEsc = 27;

void ShowTitle(TextConsole& console, const DialogueTexts& texts) {
  const PlacedBox title = TitleBox(texts);
  SetBoxWindow(console, title);
  console.SetForeground(0);
  console.SetBackground(7);
  ShowBox(console, title.box);
}

// The title stays on screen above it.
void ShowFirstGate(TextConsole& console, const DialogueTexts& texts) {
  const PlacedBox gate = FirstGateBox(texts);
  SetBoxWindow(console, gate);
  console.SetForeground(0);
  console.SetBackground(14);
  ShowBox(console, gate.box);
}

void ShowContinueGate(TextConsole& console, const DialogueTexts& texts) {
  ClearScreen(console);
  const PlacedBox gate = ContinueGateBox(texts);
  SetBoxWindow(console, gate);
  console.SetForeground(0);
  console.SetBackground(15);
  ShowBox(console, gate.box);
}

// Esc ends the run with the screen as it is; any other code starts a pass, the
// 0 that a function or cursor key gives first included.
void PassGate(TextConsole& console) {
  if (console.WaitKey() == kEsc) EndProgram(kExitEsc);
}

// `graphKeys`: what the graph file stands for, typed at every pass; empty: typed by hand.
// `names`: the file's names in its pictures; null: none.
void RunPass(TextConsole& console, GraphicsScreen& graphics, const DialogueTexts& texts,
             const DialogueSetup& setup, const std::string& graphKeys,
             const VertexNameLabels* names, ProgramState& state) {
  if (!graphKeys.empty()) console.TypeAhead(graphKeys);
  EnterGraph(console, texts, state.vertexCount, state.inputGraph, state.routeGraph);
  if (setup.graphSaving != nullptr)
    setup.graphSaving->SaveEnteredGraph(console, texts, state.vertexCount, state.inputGraph);
  ClearScreen(console);
  DrawGraph(console, graphics, DrawPromptBox(texts), state.vertexCount, state.inputGraph, names);
  AskEndpoints(console, texts, state.vertexCount, state.startVertex, state.endVertex);
  // With --trace the search's steps are kept, and the route picture plays them first.
  const bool traced = setup.traceWalk != nullptr && *setup.traceWalk;
  StepRecorder recorder(state.walk, state.startVertex);
  const bool found =
      FindRoute(state.vertexCount, state.startVertex, state.endVertex, state.inputGraph,
                state.route, state.routeGraph, traced ? &recorder : nullptr);
  ShowSearchResult(console, texts, state.startVertex, state.endVertex, found, state.route);
  const WalkTrace trace{&state.inputGraph, &state.walk,
                        TraceFrameMs(std::getenv("GRAPHROUTE_TRACE_MS")), setup.frameShown,
                        setup.frameContext};
  DrawGraph(console, graphics, DrawPromptBox(texts), state.vertexCount, state.routeGraph, names,
            traced ? &trace : nullptr);  // below the report
  ShowContinueGate(console, texts);
}

}  // namespace

void RunProgram(TextConsole& console, GraphicsScreen& graphics) {
  RunDialogue(console, graphics, RussianTexts(), DialogueSetup{});
}

void RunDialogue(TextConsole& console, GraphicsScreen& graphics, const DialogueTexts& texts,
                 const DialogueSetup& setup) {
  // Every run starts from nothing; its own state is on the heap, being large.
  std::unique_ptr<ProgramState> own;
  if (setup.state == nullptr) own = std::make_unique<ProgramState>();
  ProgramState& state = setup.state != nullptr ? *setup.state : *own;
  if (setup.state != nullptr) state = ProgramState{};
  const std::string graphKeys = setup.graphFile != nullptr ? GraphKeys(*setup.graphFile) : "";
  // The file's names, placed once for all the run's pictures.
  std::unique_ptr<VertexNameLabels> names;
  if (setup.graphFile != nullptr)
    names = std::make_unique<VertexNameLabels>(setup.graphFile->names, setup.graphFile->vertexCount,
                                               texts.Text(TextId::kNamesLeftOut));
  ClearScreen(console);
  ShowTitle(console, texts);
  ShowFirstGate(console, texts);
  for (;;) {
    PassGate(console);
    RunPass(console, graphics, texts, setup, graphKeys, names.get(), state);
  }
}
