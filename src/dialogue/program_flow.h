#pragma once
// The program: title, gates, and one pass after another until Esc at a gate.

class TextConsole;
class GraphicsScreen;
class DialogueTexts;

class GraphSaving;
class FrameStepper;

// What one run of the dialogue is given by its caller, and keeps for itself.
struct DialogueSetup {
  GraphSaving* graphSaving = nullptr;  // none: no graph is kept
  // Told of every frame of a walk shown (walk_player.h), for a view that
  // shows the step beside the picture; none: no such view.
  void (*frameShown)(const FrameStepper& frames, void* context) = nullptr;
  void* frameContext = nullptr;
};

// The dialogue in the language of `texts`, which outlive it.
void RunDialogue(TextConsole& console, GraphicsScreen& graphics, const DialogueTexts& texts,
                 const DialogueSetup& setup);

// The dialogue with nothing asked for on the command line, in Russian.
void RunProgram(TextConsole& console, GraphicsScreen& graphics);

struct GraphFile;

// From now on every pass's graph entry is answered from `file` as if typed
// right after the key at the gate: the count, the instruction box's key and
// the lists. A file with no typing (GraphFile{}) gives the entry back to the keys.
void TypeEveryGraphFrom(const GraphFile& file);
