#include "dialogue/text_fit.h"

#include <string_view>

#include "dialogue/dialogue_boxes.h"
#include "dialogue/search_report.h"
#include "picture/picture_prompt.h"
#include "platform/console/box_lines.h"
#include "platform/console/message_catalogue.h"

namespace {

struct BoxTexts {
  bool fits;
  TextId texts[3];
  int count;
};

bool RowsFit(const PlacedBox& placed) {
  return placed.columns.fits && placed.box.count < TextBox::kMaxLines && placed.y2 <= kScreenRows;
}

// Of a box's texts, the translated one that takes the most columns.
std::optional<TextId> Widest(const BoxTexts& box) {
  std::optional<TextId> widest;
  int columns = -1;
  for (int i = 0; i < box.count; ++i) {
    const TextId id = box.texts[i];
    if (!IsTranslated(id)) continue;
    const int width = TextColumns(ScreenText(id));
    if (width > columns) {
      columns = width;
      widest = id;
    }
  }
  return widest;
}

}  // namespace

std::optional<TextId> TextTooWide() {
  // Only the instruction has lines of its own.
  for (int id = 0; id < kTextCount; ++id) {
    const auto text = static_cast<TextId>(id);
    if (text != TextId::kHowTo && ScreenText(text).find('\n') != std::string_view::npos)
      return text;
  }
  if (TextLineCount(ScreenText(TextId::kHowTo)) > TextBox::kMaxLines - 2) return TextId::kHowTo;
  const BoxTexts boxes[] = {
      {RowsFit(TitleBox()), {TextId::kTitle}, 1},
      {RowsFit(FirstGateBox()), {TextId::kExitKey, TextId::kEnterKey}, 2},
      {RowsFit(CountBox().placed), {TextId::kCountQuestion}, 1},
      {RowsFit(HowToBox()), {TextId::kHowTo}, 1},
      {RowsFit(NeighbourBox(1).placed),
       {TextId::kNeighbourOf, TextId::kNeighbourWith, TextId::kNeighbourNumber},
       3},
      {RowsFit(PicturePromptBox()), {TextId::kExitKey, TextId::kDrawKey}, 2},
      {RowsFit(StartBox().placed), {TextId::kStartQuestion, TextId::kEndQuestion}, 2},
      {SearchReportColumns().fits,
       {TextId::kReportTitle, TextId::kRouteFound, TextId::kRouteNotFound},
       3},
      {RowsFit(ContinueGateBox()), {TextId::kExitKey, TextId::kContinueKey}, 2},
  };
  for (const BoxTexts& box : boxes)
    if (!box.fits) return Widest(box);
  return std::nullopt;
}
