#pragma once
// What the terminal can show, asked once at start-up: pixel pictures (kitty
// graphics, sixel), colour depth and the cell size in pixels. This file holds
// what needs no device: the query bytes, reading the replies the key decoder
// sets apart, and the choices made from them and the environment. The asking
// itself is in terminal_probe_io.cpp.
//
// One write carries every question with the primary device attributes request
// last: terminals answer in order, so its reply means every other answer that
// is coming has come.

#include <cstdint>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_renderer.h"

enum class Multiplexer : uint8_t { kNone, kTmux, kScreen };

// kOff: no graphics adapter at all. kCells: the picture drawn with text cells.
enum class PictureMode : uint8_t { kOff, kCells, kSixel, kKitty };

struct TerminalAbilities {
  bool answered = false;       // the device attributes reply came
  bool kittyGraphics = false;  // any kitty graphics reply
  bool sixel = false;          // device attributes list 4 after the first parameter
  std::string version;         // XTVERSION text: "XTerm(379)", "tmux 3.4", "WezTerm ..."
  int cellWidth = 0;           // CSI 16t, pixels; 0 when not reported
  int cellHeight = 0;
  int textWidth = 0;  // CSI 14t, pixels of the text area
  int textHeight = 0;
  int sixelMaxWidth = 0;  // XTSMGRAPHICS, only when it succeeded
  int sixelMaxHeight = 0;
  int colourRegisters = 0;
  bool trueColourConfirmed = false;  // our 24-bit foreground read back as set
  bool directColourRefused = false;  // read back as a palette index instead
  bool indexed256Confirmed = false;  // a palette index read back, or terminfo colors >= 256
  bool rgbCapability = false;        // terminfo RGB known to the terminal
  friend bool operator==(const TerminalAbilities&, const TerminalAbilities&) = default;
};

struct CellPixelSize {
  int width;
  int height;
  friend bool operator==(const CellPixelSize&, const CellPixelSize&) = default;
};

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

// The start-up questions in one string, device attributes last. The kitty
// query is left out where it would do harm: the Linux console prints APC
// bodies, tmux and GNU screen take an APC string as the window title. The
// Linux console also gets no DCS questions (it knows none and prints them).
std::string ProbeQuery(const char* term, Multiplexer multiplexer = Multiplexer::kNone);

// Adds what one reply tells; replies to questions we did not ask change nothing.
void ApplyReply(TerminalAbilities& abilities, const TerminalReply& reply);

// GRAPHROUTE_GRAPHICS (auto, kitty, sixel, cells, off; may be null) decides
// when it names a mode; otherwise the terminal's answers and the multiplexer.
PictureMode ChoosePictureMode(const TerminalAbilities& abilities, const char* graphicsEnv,
                              Multiplexer multiplexer, bool multiplexerConfirmsSixel);

// TMUX, STY and TERM (each may be null; empty counts as unset) and the XTVERSION text.
Multiplexer DetectMultiplexer(const char* tmuxEnv, const char* styEnv, const char* term,
                              const std::string& version);

// GRAPHROUTE_COLOURS (truecolor, 256, 16; may be null) decides when set;
// otherwise the better of what the terminal confirmed and what TERM and
// COLORTERM claim, except that a terminal which read our 24-bit colour back as
// a palette index gets the 256-colour palette.
ColourMode ChooseColourMode(const TerminalAbilities& abilities, const char* coloursEnv,
                            const char* term, const char* colorterm);

// The cell size in pixels: the terminal's own report (16t), else its text
// area (14t) over the cells, else the tty's pixel size over the cells when
// plausible, else 10 x 20.
CellPixelSize CellSizeFor(const TerminalAbilities& abilities, int winsizeColumns, int winsizeRows,
                          int winsizeXPixels, int winsizeYPixels);

// True when `termfeatures` (tmux's #{client_termfeatures}, comma-separated) names sixel.
bool TermFeaturesListSixel(const std::string& termfeatures);
