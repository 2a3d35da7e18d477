#pragma once
// The choices made from the terminal's answers and the environment: which
// picture, which colours. They join the input wing's answers to the output
// and picture wings, so they live at the room's root.

#include "platform/terminal/input/terminal_answers.h"
#include "platform/terminal/output/colour_mode.h"
#include "platform/terminal/pictures/picture_output.h"

// Everything the session learnt at start-up, kept by the terminal console for
// the picture output.
struct ProbeResult {
  bool probed = false;  // false: not our terminal, or not in its foreground; nothing asked
  TerminalAbilities abilities;
  Multiplexer multiplexer = Multiplexer::kNone;
  PictureMode picture = PictureMode::kCells;
  ColourMode colours = ColourMode::kAnsi16;
  CellPixelSize cell = {10, 20};
};

// GRAPHROUTE_GRAPHICS (auto, kitty, sixel, cells, off; may be null) decides
// when it names a mode; otherwise the terminal's answers and the multiplexer.
PictureMode ChoosePictureMode(const TerminalAbilities& abilities, const char* graphicsEnv,
                              Multiplexer multiplexer, bool multiplexerConfirmsSixel);

// GRAPHROUTE_COLOURS (truecolor, 256, 16; may be null) decides when set;
// otherwise the better of what the terminal confirmed and what TERM and
// COLORTERM claim, except that a terminal which read our 24-bit colour back as
// a palette index gets the 256-colour palette, unless TERM names one known to
// show 24-bit colour exactly all the same, whatever it answers (mlterm, st,
// zutty). GNU screen gets at least the 256-colour palette.
ColourMode ChooseColourMode(const TerminalAbilities& abilities, const char* coloursEnv,
                            const char* term, const char* colorterm,
                            Multiplexer multiplexer = Multiplexer::kNone);

// Whether a terminal too small may be asked to become 80 x 25. Not one known
// to answer by reporting that size while its window stays smaller (Konsole,
// by its XTVERSION name): the screen would be clipped and no notice shown.
bool MayAskToResize(const TerminalAbilities& abilities);
