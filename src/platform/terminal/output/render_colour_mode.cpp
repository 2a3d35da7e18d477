/*
 * An exact, case-sensitive match on colorterm wins over the substring search in term, so
 * "xterm-256color" with "truecolor" gives kTrueColour.
 */
#include <cstring>

#include "platform/terminal/output/colour_mode.h"

ColourMode ColourModeFromEnvironment(const char* term, const char* colorterm) {
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return ColourMode::kTrueColour;
  if (term != nullptr && std::strstr(term, "256color") != nullptr) return ColourMode::kIndexed256;
  return ColourMode::kAnsi16;
}
