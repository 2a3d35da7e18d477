// Reply shapes, as the key decoder hands them over (the text after the
// introducer, string terminator removed):
//   DA1          ?62;4;22c                     kDeviceAttributes
//   kitty        Gi=31;OK                      kImageAck
//   XTVERSION    >|XTerm(379)                  kVersion
//   16t / 14t    6;h;wt  4;h;wt                kWindowReport
//   XTSMGRAPHICS ?2;0;w;hS  ?1;0;nS            kOther
//   DECRQSS      1$r0;38:2::1:2:3m             kOther
//   XTGETTCAP    1+r524742;636f6c6f7273=323536 kOther (names and values hex-encoded)
#include "platform/terminal/input/terminal_answers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr char kKittyQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr char kTextQueries[] =
    "\x1b[>0q"       // XTVERSION
    "\x1b[16t"       // cell size in pixels
    "\x1b[14t"       // text area in pixels
    "\x1b[?2;1;0S"   // XTSMGRAPHICS: largest sixel image
    "\x1b[?1;1;0S";  // XTSMGRAPHICS: sixel colour registers
constexpr char kColourQueries[] =
    "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m"  // set a 24-bit foreground, read it back (DECRQSS)
    "\x1bP+q524742;636f6c6f7273\x1b\\";      // XTGETTCAP RGB and colors
constexpr char kDeviceAttributesQuery[] = "\x1b[c";

// The fallback when nothing says how big a cell is; 80 x 25 of them are 800 x 500.
constexpr CellPixelSize kDefaultCell = {10, 20};
constexpr int kLargestWinsizePixels = 65535;  // left there by some terminals when unknown

// No real cell is larger than this on either side; a terminal that says so is
// wrong or hostile, and its pictures would cost gigabytes.
constexpr int kLargestCellPixels = 256;

bool PlausibleCell(CellPixelSize cell) {
  return cell.width > 0 && cell.height > 0 && cell.width <= kLargestCellPixels &&
         cell.height <= kLargestCellPixels;
}

// A text area agrees with the cells when it is within one cell of them on each
// side (a terminal may count a border or padding in).
bool AreaFitsCells(int areaWidth, int areaHeight, int columns, int rows, CellPixelSize cell) {
  const int64_t width = int64_t{columns} * cell.width;
  const int64_t height = int64_t{rows} * cell.height;
  return std::llabs(areaWidth - width) <= cell.width &&
         std::llabs(areaHeight - height) <= cell.height;
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsSet(const char* env) {
  return env != nullptr && *env != '\0';
}

bool Equals(const char* text, const char* wanted) {
  return text != nullptr && std::strcmp(text, wanted) == 0;
}

// Decimal fields separated by `separator`; an empty or non-decimal field is -1.
std::vector<int> Fields(std::string_view text, char separator = ';') {
  std::vector<int> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view field = text.substr(start, end - start);
    int value = field.empty() ? -1 : 0;
    for (const char c : field) {
      if (c < '0' || c > '9' || value > 100000) {
        value = -1;
        break;
      }
      value = value * 10 + (c - '0');
    }
    fields.push_back(value);
    if (end == text.size()) return fields;
    start = end + 1;
  }
}

// The parameters of a CSI reply without its final byte, which must be `final`.
bool Parameters(std::string_view rest, char final, std::vector<int>& fields) {
  if (rest.empty() || rest.back() != final) return false;
  fields = Fields(rest.substr(0, rest.size() - 1));
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "524742" is "RGB"; "" when the text is not hex pairs.
std::string FromHex(std::string_view hex) {
  std::string text;
  if (hex.size() % 2 != 0) return "";
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return "";
    text += static_cast<char>(high * 16 + low);
  }
  return text;
}

// --- one reader per reply shape; `rest` follows the prefix of its row ---

void ReadDeviceAttributes(TerminalAbilities& abilities, std::string_view rest, bool truncated) {
  abilities.answered = true;
  std::vector<int> fields;
  if (!Parameters(rest, 'c', fields)) return;
  if (truncated) fields.pop_back();  // cut short: the last number may be the start of a longer one
  // The first parameter is the terminal class; 4 there is a VT132, not sixel.
  if (fields.size() > 1 && std::find(fields.begin() + 1, fields.end(), 4) != fields.end())
    abilities.sixel = true;
}

void ReadKittyReply(TerminalAbilities& abilities, std::string_view, bool) {
  abilities.kittyGraphics = true;  // even an error: the terminal speaks the protocol
}

void ReadVersion(TerminalAbilities& abilities, std::string_view rest, bool) {
  abilities.version = rest;
}

void ReadCellSize(TerminalAbilities& abilities, std::string_view rest, bool) {
  std::vector<int> fields;
  if (!Parameters(rest, 't', fields) || fields.size() != 2) return;
  if (fields[0] <= 0 || fields[1] <= 0) return;  // VTE and others say 0
  abilities.cellHeight = fields[0];
  abilities.cellWidth = fields[1];
}

void ReadTextArea(TerminalAbilities& abilities, std::string_view rest, bool) {
  std::vector<int> fields;
  if (!Parameters(rest, 't', fields) || fields.size() != 2) return;
  if (fields[0] <= 0 || fields[1] <= 0) return;
  abilities.textHeight = fields[0];
  abilities.textWidth = fields[1];
}

// A status other than 0 means the terminal has no sixels or refused the question.
void ReadSixelGeometry(TerminalAbilities& abilities, std::string_view rest, bool) {
  std::vector<int> fields;
  if (!Parameters(rest, 'S', fields) || fields.size() != 3 || fields[0] != 0) return;
  if (fields[1] <= 0 || fields[2] <= 0) return;
  abilities.sixelMaxWidth = fields[1];
  abilities.sixelMaxHeight = fields[2];
}

void ReadColourRegisters(TerminalAbilities& abilities, std::string_view rest, bool) {
  std::vector<int> fields;
  if (!Parameters(rest, 'S', fields) || fields.size() != 2 || fields[0] != 0) return;
  if (fields[1] > 0) abilities.colourRegisters = fields[1];
}

// The foreground as the terminal holds it. Its 24-bit forms: 38;2;r;g;b,
// 38:2::r:g:b (ITU, colour space left out), 38:2:r:g:b and 38:2:id:r:g:b.
// A 38;5;n or 38:5:n means the terminal turned our colour into a palette index.
void ReadSgr(TerminalAbilities& abilities, std::string_view rest, bool) {
  if (rest.empty() || rest.back() != 'm') return;
  const std::vector<int> rgb = {1, 2, 3};
  std::string_view sgr = rest.substr(0, rest.size() - 1);
  std::vector<std::string_view> elements;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(sgr.find(';', start), sgr.size());
    elements.push_back(sgr.substr(start, end - start));
    if (end == sgr.size()) break;
    start = end + 1;
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::vector<int> colour;
    if (elements[i].find(':') != std::string_view::npos) {
      colour = Fields(elements[i], ':');
    } else if (elements[i] == "38") {
      for (std::size_t j = i; j < elements.size() && j < i + 5; ++j)
        colour.push_back(Fields(elements[j]).front());
    }
    if (colour.size() < 3 || colour[0] != 38) continue;
    if (colour[1] == 5) {
      abilities.indexed256Confirmed = true;
      abilities.directColourRefused = true;
      return;
    }
    if (colour[1] != 2) continue;
    std::vector<int> values(colour.begin() + 2, colour.end());
    if (values.size() == 4) values.erase(values.begin());  // the colour space id, if any
    if (values == rgb) abilities.trueColourConfirmed = true;
    return;
  }
}

// One or more name=value pairs, both hex-encoded; a bare name is a flag that is set.
void ReadTermcaps(TerminalAbilities& abilities, std::string_view rest, bool) {
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t end = std::min(rest.find(';', start), rest.size());
    const std::string_view pair = rest.substr(start, end - start);
    const std::size_t equals = std::min(pair.find('='), pair.size());
    const std::string name = FromHex(pair.substr(0, equals));
    const std::string value = equals < pair.size() ? FromHex(pair.substr(equals + 1)) : "";
    if (name == "RGB") abilities.rgbCapability = true;
    if (name == "colors" && !value.empty() && Fields(value).front() >= 256)
      abilities.indexed256Confirmed = true;
    start = end + 1;
  }
}

struct ReplyReader {
  TerminalReply::Kind kind;
  std::string_view prefix;
  void (*read)(TerminalAbilities& abilities, std::string_view rest, bool truncated);
};

constexpr ReplyReader kReplyReaders[] = {
    {TerminalReply::Kind::kDeviceAttributes, "?", ReadDeviceAttributes},
    {TerminalReply::Kind::kImageAck, "G", ReadKittyReply},
    {TerminalReply::Kind::kVersion, ">|", ReadVersion},
    {TerminalReply::Kind::kWindowReport, "6;", ReadCellSize},
    {TerminalReply::Kind::kWindowReport, "4;", ReadTextArea},
    {TerminalReply::Kind::kOther, "?2;", ReadSixelGeometry},
    {TerminalReply::Kind::kOther, "?1;", ReadColourRegisters},
    {TerminalReply::Kind::kOther, "1$r", ReadSgr},  // 0$r: the terminal refused the question
    {TerminalReply::Kind::kOther, "1+r", ReadTermcaps},
};

}  // namespace

std::string ProbeQuery(const char* term, Multiplexer multiplexer) {
  const bool linuxConsole = Equals(term, "linux");
  const bool titleFromApc =
      multiplexer != Multiplexer::kNone || StartsWith(term, "screen") || StartsWith(term, "tmux");
  std::string query;
  if (!linuxConsole && !titleFromApc) query += kKittyQuery;
  query += kTextQueries;
  if (!linuxConsole) query += kColourQueries;
  query += kDeviceAttributesQuery;
  return query;
}

void ApplyReply(TerminalAbilities& abilities, const TerminalReply& reply) {
  const std::string_view text = reply.text;
  for (const ReplyReader& reader : kReplyReaders) {
    if (reader.kind != reply.kind || !text.starts_with(reader.prefix)) continue;
    reader.read(abilities, text.substr(reader.prefix.size()), reply.truncated);
    return;
  }
}

Multiplexer DetectMultiplexer(const char* tmuxEnv, const char* styEnv, const char* term,
                              const std::string& version) {
  if (IsSet(tmuxEnv) || version.starts_with("tmux")) return Multiplexer::kTmux;
  if (IsSet(styEnv) || StartsWith(term, "screen")) return Multiplexer::kScreen;
  return Multiplexer::kNone;
}

CellPixelSize CellSizeFor(const TerminalAbilities& abilities, int winsizeColumns, int winsizeRows,
                          int winsizeXPixels, int winsizeYPixels) {
  if (winsizeColumns <= 0 || winsizeRows <= 0) return kDefaultCell;
  const CellPixelSize reported = {abilities.cellWidth, abilities.cellHeight};
  const bool cellKnown = PlausibleCell(reported);
  const bool areaKnown = abilities.textWidth > 0 && abilities.textHeight > 0;
  // Two answers that contradict each other: neither is believed.
  const bool contradicted = cellKnown && areaKnown &&
                            !AreaFitsCells(abilities.textWidth, abilities.textHeight,
                                           winsizeColumns, winsizeRows, reported);
  if (cellKnown && !contradicted) return reported;
  if (areaKnown && !contradicted) {
    const CellPixelSize fromTextArea = {abilities.textWidth / winsizeColumns,
                                        abilities.textHeight / winsizeRows};
    if (PlausibleCell(fromTextArea)) return fromTextArea;
  }
  // VTE and Windows Terminal leave 0 here, some shells 65535.
  const bool plausible =
      winsizeXPixels >= 2 * winsizeColumns && winsizeYPixels >= 4 * winsizeRows &&
      winsizeXPixels < kLargestWinsizePixels && winsizeYPixels < kLargestWinsizePixels;
  const CellPixelSize fromWinsize = {winsizeXPixels / winsizeColumns, winsizeYPixels / winsizeRows};
  if (plausible && PlausibleCell(fromWinsize)) return fromWinsize;
  return kDefaultCell;
}

bool TermFeaturesListSixel(const std::string& termfeatures) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(termfeatures.find(',', start), termfeatures.size());
    std::string_view word = std::string_view(termfeatures).substr(start, end - start);
    while (!word.empty() && (word.back() == '\n' || word.back() == ' ')) word.remove_suffix(1);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    if (word == "sixel") return true;
    if (end == termfeatures.size()) return false;
    start = end + 1;
  }
}
