/*
 * Appends SGR and cursor sequences to the caller's string and keeps no state, so the caller must
 * remember which attribute was last sent. AppendAttributeChange compares that attribute with the
 * wanted one and passes each changed colour to AppendColour, which writes bare parameters.
 */
#include "platform/terminal/output/render_sgr.h"

#include <charconv>

#include "platform/console/screen.h"
#include "platform/console/vga_palette.h"

void AppendNumber(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void AppendColour(std::string& out, ColourMode mode, int vga, bool background) {
  switch (mode) {
    case ColourMode::kAnsi16: {
      // 100-107 for bright backgrounds, which a console attribute never has;
      // not every terminal knows them, so the cell picture avoids them where it can.
      const int ansi = kVgaToAnsi[vga];
      // Foreground index 9 gives 90 + 1 = 91, background index 1 gives 40 + 1 = 41.
      const int base = ansi >= 8 ? (background ? 100 : 90) : (background ? 40 : 30);
      AppendNumber(out, base + (ansi & 7));
      return;
    }
    case ColourMode::kIndexed256:
      out += background ? "48;5;" : "38;5;";
      AppendNumber(out, kVgaToXterm256[vga]);
      return;
    case ColourMode::kTrueColour: {
      const Rgb rgb = kVgaRgb[vga];
      out += background ? "48;2;" : "38;2;";
      AppendNumber(out, rgb.red);
      out += ';';
      AppendNumber(out, rgb.green);
      out += ';';
      AppendNumber(out, rgb.blue);
      return;
    }
  }
}

void AppendCursorPosition(std::string& out, int column, int row) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

void AppendAttributeChange(std::string& out, ColourMode mode, int shown, uint8_t wanted) {
  // Going on with equal attributes would emit a bare ESC [ m, which resets everything.
  if (shown == wanted) return;
  const bool unknown = shown == kAttributeUnknown;
  const auto before = static_cast<uint8_t>(unknown ? 0 : shown);
  out += "\x1b[";
  const std::size_t first = out.size();
  auto separate = [&] {
    if (out.size() != first) out += ';';
  };
  if (unknown) out += '0';
  // From unknown, the 0 has already stopped blinking, so only 5 is ever needed; 25 is for a known
  // blinking state.
  if (unknown ? Blinks(wanted) : Blinks(before) != Blinks(wanted)) {
    separate();
    out += Blinks(wanted) ? "5" : "25";
  }
  if (unknown || Foreground(before) != Foreground(wanted)) {
    separate();
    AppendColour(out, mode, Foreground(wanted), false);
  }
  if (unknown || Background(before) != Background(wanted)) {
    // The background goes last because true colour closes the SGR here; with no parameters before
    // it, that would send an empty, resetting one.
    if (out.size() != first) AppendBeforeBackground(out, mode);
    AppendColour(out, mode, Background(wanted), true);
  }
  out += 'm';
}

void AppendBeforeBackground(std::string& out, ColourMode mode) {
  out += mode == ColourMode::kTrueColour ? "m\x1b[" : ";";
}
