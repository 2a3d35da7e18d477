#pragma once
// The program: title, gates, and one pass after another until Esc at a gate.

class TextConsole;
class GraphicsScreen;
class DialogueTexts;

class GraphSaving;
class FrameStepper;
struct GraphFile;
struct ProgramState;

// What one run of the dialogue is given by its caller, and keeps for itself.
struct DialogueSetup {
  GraphSaving* graphSaving = nullptr;  // none: no graph is kept
  // Told of every frame of a walk shown (walk_player.h), for a view that
  // shows the step beside the picture; none: no such view.
  void (*frameShown)(const FrameStepper& frames, void* context) = nullptr;
  void* frameContext = nullptr;
  // While it is true (--trace), the route picture's key first plays the walk
  // that found the route; read at every pass, so the page's switch can turn it.
  // None: never.
  const bool* traceWalk = nullptr;
  // Every pass's graph entry answered from this file as if typed right after
  // the key at the gate (the count, the instruction box's key, the lists), its
  // vertices' names in the pictures. None: typed by hand.
  const GraphFile* graphFile = nullptr;
  // Where the run keeps what it holds (program_state.h), for a caller that
  // reads it after the run; none: the run keeps its own.
  ProgramState* state = nullptr;
};

// The dialogue in the language of `texts`, which outlive it.
void RunDialogue(TextConsole& console, GraphicsScreen& graphics, const DialogueTexts& texts,
                 const DialogueSetup& setup);

// The dialogue with nothing asked for on the command line, in Russian.
void RunProgram(TextConsole& console, GraphicsScreen& graphics);
