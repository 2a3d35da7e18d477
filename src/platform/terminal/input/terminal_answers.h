#pragma once
// What the terminal can show, asked once at start-up: pixel pictures (kitty
// graphics, sixel), colour depth and the cell size in pixels. This file holds
// the query bytes and the reading of the replies the key decoder sets apart;
// the choices made from them are in terminal_choices.h, the asking itself in
// terminal_probe_io.cpp.
//
// One write carries every question with the primary device attributes request
// last: terminals answer in order, so its reply means every other answer that
// is coming has come.

#include <cstdint>
#include <string>

#include "platform/terminal/input/terminal_reply.h"

enum class Multiplexer : uint8_t { kNone, kTmux, kScreen };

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

// The start-up questions in one string, device attributes last. The kitty
// query is left out where it would do harm: the Linux console prints APC
// bodies, tmux and GNU screen take an APC string as the window title. The
// Linux console also gets no DCS questions (it knows none and prints them).
std::string ProbeQuery(const char* term, Multiplexer multiplexer = Multiplexer::kNone);

// Adds what one reply tells; replies to questions we did not ask change nothing.
void ApplyReply(TerminalAbilities& abilities, const TerminalReply& reply);

// TMUX, STY and TERM (each may be null; empty counts as unset) and the XTVERSION text.
Multiplexer DetectMultiplexer(const char* tmuxEnv, const char* styEnv, const char* term,
                              const std::string& version);

// The cell size in pixels: the terminal's own report (16t), else its text
// area (14t) over the cells, else the tty's pixel size over the cells, else
// 10 x 20. Each only when plausible: a cell of at most 256 pixels on either
// side; and a text area that is more than a cell off the reported cell size
// times the cells makes both answers count as not given.
CellPixelSize CellSizeFor(const TerminalAbilities& abilities, int winsizeColumns, int winsizeRows,
                          int winsizeXPixels, int winsizeYPixels);

// True when `termfeatures` (tmux's #{client_termfeatures}, comma-separated) names sixel.
bool TermFeaturesListSixel(const std::string& termfeatures);
