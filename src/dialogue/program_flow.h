#pragma once
// The program: title, gates, and one pass after another until Esc at a gate.

class TextConsole;
class GraphicsScreen;

class GraphSaving;

// What one run of the dialogue is given by its caller, and keeps for itself.
struct DialogueSetup {
  GraphSaving* graphSaving = nullptr;  // none: no graph is kept
};

void RunDialogue(TextConsole& console, GraphicsScreen& graphics, const DialogueSetup& setup);

// The dialogue with nothing asked for on the command line.
void RunProgram(TextConsole& console, GraphicsScreen& graphics);

struct GraphFile;

// From now on every pass's graph entry is answered from `file` as if typed
// right after the key at the gate: the count, the instruction box's key and
// the lists. A file with no typing (GraphFile{}) gives the entry back to the keys.
void TypeEveryGraphFrom(const GraphFile& file);
