#include "dialogue/text_fit.h"

#include <string>
#include <string_view>

#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/search_report.h"
#include "picture/vertex_name_labels.h"
#include "platform/console/box_lines.h"
#include "platform/console/text_fill.h"
#include "platform/console/utf8_text.h"
#include "platform/graphics/bitmap_font.h"

namespace {

// The picture's notice: one line in the picture's font, within its corner.
bool NoticeFits(std::string_view notice) {
  return notice.find('\n') == std::string_view::npos &&
         Utf8Characters(notice) <= kLeftOutNoticeRoom && !MissingGlyph(notice).has_value();
}

bool RowsFit(const PlacedBox& placed) {
  // Columns are checked here as well as rows, and a box of exactly kMaxLines lines is already
  // refused.
  return placed.columns.fits && placed.box.count < TextBox::kMaxLines && placed.y2 <= kScreenRows;
}

// Each box of the dialogue, the texts it takes its width from, and where it
// stands. A text may stand in several boxes (the gates' Esc word).
struct BoxTexts {
  bool (*fits)(const DialogueTexts& texts);
  TextId texts[3];
  int count;
};

// clang-format off
const BoxTexts kBoxes[] = {
    {[](const DialogueTexts& texts) { return RowsFit(TitleBox(texts)); }, {TextId::kTitle}, 1},
    {[](const DialogueTexts& texts) { return RowsFit(FirstGateBox(texts)); }, {TextId::kExitKey, TextId::kEnterKey}, 2},
    {[](const DialogueTexts& texts) { return RowsFit(CountBox(texts).placed); }, {TextId::kCountQuestion}, 1},
    {[](const DialogueTexts& texts) { return RowsFit(HowToBox(texts)); }, {TextId::kHowTo}, 1},
    {[](const DialogueTexts& texts) { return RowsFit(NeighbourBox(texts, 1).placed); },
     {TextId::kNeighbourOf, TextId::kNeighbourWith, TextId::kNeighbourNumber}, 3},
    {[](const DialogueTexts& texts) { return RowsFit(DrawPromptBox(texts)); }, {TextId::kExitKey, TextId::kDrawKey}, 2},
    {[](const DialogueTexts& texts) { return RowsFit(StartBox(texts).placed); }, {TextId::kStartQuestion, TextId::kEndQuestion}, 2},
    {[](const DialogueTexts& texts) { return SearchReportColumns(texts).fits; },
     {TextId::kReportTitle, TextId::kRouteFound, TextId::kRouteNotFound}, 3},
    {[](const DialogueTexts& texts) { return RowsFit(ContinueGateBox(texts)); }, {TextId::kExitKey, TextId::kContinueKey}, 2},
    {[](const DialogueTexts& texts) { return NoticeFits(texts.Text(TextId::kNamesLeftOut)); }, {TextId::kNamesLeftOut}, 1},
};
// clang-format on

struct Place {
  TextId id;
  std::string_view where;
};
constexpr Place kPlaces[] = {
    {TextId::kTitle, "the title box on the first screen"},
    {TextId::kExitKey, "the Esc key's box of every gate and of the picture prompts"},
    {TextId::kEnterKey, "the Enter key's box of the first gate"},
    {TextId::kContinueKey, "the Enter key's box of the gate after the search report"},
    {TextId::kDrawKey, "the Enter key's box of the picture prompts"},
    {TextId::kCountQuestion, "the vertex count's box, the number typed after it"},
    {TextId::kHowTo, "the instruction box above the neighbour lists"},
    {TextId::kNeighbourOf, "the neighbour box's first line, left column"},
    {TextId::kNeighbourWith, "the neighbour box's second line, left column"},
    {TextId::kNeighbourNumber, "the neighbour box's right column heading"},
    {TextId::kStartQuestion, "the endpoints' box, first question"},
    {TextId::kEndQuestion, "the endpoints' box, second question"},
    {TextId::kReportTitle, "the search report's frame, its title"},
    {TextId::kRouteFound, "the search report, the line above the route"},
    {TextId::kRouteNotFound, "the search report when the end cannot be reached"},
    {TextId::kGraphicsError, "the picture prompt's window, when no picture can be drawn"},
    {TextId::kSizeNotice, "the notice on a terminal smaller than 80 x 25, wrapped to it"},
    {TextId::kPictureNotSaved, "the bottom row over a picture, shortened to fit"},
    {TextId::kGraphNotSaved, "the bottom row of the screen, shortened to fit"},
    {TextId::kNamesLeftOut, "the picture's bottom-left corner, when names are left out"},
};

// The widest line of a text, its numbers filled in as the boxes measure them.
int FilledColumns(std::string_view line) {
  return Utf8Characters(FillText(line, {MaxVertices, MaxVertices, MaxVertices}).View());
}

int WidestLine(std::string_view text) {
  int widest = 0;
  for (int i = 0; i < TextLineCount(text); ++i)
    if (FilledColumns(TextLine(text, i)) > FilledColumns(TextLine(text, widest))) widest = i;
  return widest;
}

bool Fits(const DialogueTexts& texts) {
  return !TextTooWide(texts).has_value();
}

// Of a box's texts, the translated one that takes the most columns.
std::optional<TextId> Widest(const DialogueTexts& texts, const BoxTexts& box) {
  std::optional<TextId> widest;
  int columns = -1;
  for (int i = 0; i < box.count; ++i) {
    const TextId id = box.texts[i];
    if (!texts.IsTranslated(id)) continue;
    const int width = TextColumns(texts.Text(id));
    if (width > columns) {
      columns = width;
      widest = id;
    }
  }
  return widest;
}

}  // namespace

std::optional<char32_t> MissingGlyph(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    std::size_t length = 0;
    if (!DecodeUtf8At(text, at, code, length)) return U'\uFFFD';
    if (code != '\n' && !HasGlyph(code)) return code;
    at += length;
  }
  return std::nullopt;
}

std::optional<TextId> TextTooWide(const DialogueTexts& texts) {
  // Only the instruction has lines of its own.
  for (int id = 0; id < kTextCount; ++id) {
    const auto text = static_cast<TextId>(id);
    if (text != TextId::kHowTo && texts.Text(text).find('\n') != std::string_view::npos)
      return text;
  }
  if (TextLineCount(texts.Text(TextId::kHowTo)) > HowToLineLimit()) return TextId::kHowTo;
  for (const BoxTexts& box : kBoxes)
    if (!box.fits(texts)) return Widest(texts, box);
  return std::nullopt;
}

std::string_view TextPlace(TextId id) {
  for (const Place& place : kPlaces)
    if (place.id == id) return place.where;
  return "a reason after the not-saved notices";
}

int TextWidth(const DialogueTexts& texts, TextId id) {
  const std::string_view text = texts.Text(id);
  return FilledColumns(TextLine(text, WidestLine(text)));
}

// Tries the widest line as plain letters of each width, from the widest that
// could fit down, and puts the text back as it was.
int TextRoom(DialogueTexts& texts, TextId id) {
  const bool translated = texts.IsTranslated(id);
  const std::string text(texts.Text(id));
  const int widest = WidestLine(text);
  int room = 0;
  for (int columns = kScreenColumns; columns > 0 && room == 0; --columns) {
    std::string tried;
    for (int i = 0; i < TextLineCount(text); ++i) {
      if (i > 0) tried += '\n';
      tried += i == widest ? std::string(static_cast<std::size_t>(columns), 'x')
                           : std::string(TextLine(text, i));
    }
    if (texts.SetTranslation(id, tried) && Fits(texts)) room = columns;
  }
  if (translated)
    (void)texts.SetTranslation(id, text);  // taken before, so taken again
  else
    texts.DropTranslation(id);
  return room;
}

int HowToLineLimit() {
  return TextBox::kMaxLines - 2;
}
