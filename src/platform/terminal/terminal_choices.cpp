#include "platform/terminal/terminal_choices.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

bool Equals(const char* text, const char* wanted) {
  return text != nullptr && std::strcmp(text, wanted) == 0;
}

struct GraphicsName {
  const char* name;
  PictureMode mode;
};
constexpr GraphicsName kGraphicsNames[] = {
    {"kitty", PictureMode::kKitty},
    {"sixel", PictureMode::kSixel},
    {"cells", PictureMode::kCells},
    {"off", PictureMode::kOff},
};

struct ColoursName {
  const char* name;
  ColourMode mode;
};
constexpr ColoursName kColoursNames[] = {
    {"truecolor", ColourMode::kTrueColour},
    {"256", ColourMode::kIndexed256},
    {"16", ColourMode::kAnsi16},
};

// Terminals, by the TERM they set, that show a 24-bit colour exactly although
// they read it back as the nearest palette index (mlterm 3.9 answers
// "0;38;5;16m") or not at all (st 0.9, zutty 0.14), and set no COLORTERM.
// The name alone or followed by '-' (st-256color).
constexpr const char* kDirectColourTerms[] = {
    "mlterm",
    "st",
    "zutty",
};

bool KnownDirectColourTerm(const char* term) {
  if (term == nullptr) return false;
  return std::any_of(std::begin(kDirectColourTerms), std::end(kDirectColourTerms),
                     [term](const char* name) {
                       const std::size_t length = std::strlen(name);
                       return std::strncmp(term, name, length) == 0 &&
                              (term[length] == '\0' || term[length] == '-');
                     });
}

// Terminals, by their XTVERSION name, that take a resize request by setting
// the tty's size to it while the window keeps its own: Konsole 22 reports 80 x
// 25 (and a text area to match) with fewer cells on the screen.
constexpr const char* kFalseResizeTerminals[] = {
    "Konsole",
};

}  // namespace

PictureMode ChoosePictureMode(const TerminalAbilities& abilities, const char* graphicsEnv,
                              Multiplexer multiplexer, bool multiplexerConfirmsSixel) {
  for (const GraphicsName& entry : kGraphicsNames) {
    if (Equals(graphicsEnv, entry.name)) return entry.mode;
  }
  if (!abilities.answered) return PictureMode::kCells;
  // tmux answers the device attributes itself, sixel or not, so only its own word counts.
  if (multiplexer == Multiplexer::kScreen) return PictureMode::kCells;
  if (multiplexer == Multiplexer::kTmux)
    return multiplexerConfirmsSixel ? PictureMode::kSixel : PictureMode::kCells;
  if (abilities.kittyGraphics) return PictureMode::kKitty;
  if (abilities.sixel) return PictureMode::kSixel;
  return PictureMode::kCells;
}

ColourMode ChooseColourMode(const TerminalAbilities& abilities, const char* coloursEnv,
                            const char* term, const char* colorterm, Multiplexer multiplexer) {
  for (const ColoursName& entry : kColoursNames) {
    if (Equals(coloursEnv, entry.name)) return entry.mode;
  }
  if (abilities.trueColourConfirmed || abilities.rgbCapability) return ColourMode::kTrueColour;
  if (KnownDirectColourTerm(term)) return ColourMode::kTrueColour;
  if (abilities.directColourRefused) return ColourMode::kIndexed256;
  // terminfo's colors#256 is there in true-colour terminals too: it never takes away what
  // COLORTERM claims.
  const ColourMode claimed = ColourModeFromEnvironment(term, colorterm);
  // GNU screen has the palette even where its TERM (screen: 8 colours) says
  // not, and gives each of its colours as the nearest the terminal under it
  // shows: the brown as 130 where that terminal has it, never as yellow.
  if (abilities.indexed256Confirmed || multiplexer == Multiplexer::kScreen)
    return std::max(claimed, ColourMode::kIndexed256);
  return claimed;
}

bool MayAskToResize(const TerminalAbilities& abilities) {
  return std::none_of(std::begin(kFalseResizeTerminals), std::end(kFalseResizeTerminals),
                      [&abilities](const char* name) {
                        return abilities.version.starts_with(name) &&
                               (abilities.version.size() == std::strlen(name) ||
                                abilities.version[std::strlen(name)] == ' ');
                      });
}
