#include "dialogue/dialogue_boxes.h"

#include <algorithm>
#include <string_view>

#include "dialogue/dialogue_texts.h"
#include "graph/graph_store.h"
#include "picture/picture_prompt.h"
#include "platform/console/text_fill.h"

namespace {

// Blank lines above and below the name, four blanks at least on each side.
constexpr int kTitleMargin = 9;
// The count prompt: a blank, the question, two blanks and a six-column field.
constexpr int kCountLead = 1;
constexpr int kCountGap = 2;
constexpr int kCountField = 6;
// The endpoint prompts: the questions end one blank before a four-column field.
constexpr int kEndpointGap = 1;
constexpr int kEndpointField = 4;
// The neighbour box: a blank each side of the texts; the field column is at
// least seven wide.
constexpr int kNeighbourMargin = 2;
constexpr int kNeighbourFieldColumns = 7;

void DoubleRule(TextBox& box, std::string_view left, std::string_view right, int inner) {
  box.Add().Blanks(1).Char(left).Repeat(box::kDoubleHorizontal, inner).Char(right);
}

BoxLine& DoubleSides(TextBox& box) {
  return box.Add().Blanks(1).Char(box::kDoubleVertical);
}

// A question in a double frame with its field after it; `lead` blanks before it.
PromptBox Question(std::string_view question, int lead, int questionWidth, int gap, int field,
                   int x1, int y1, int x2, int y2) {
  const int inner = lead + questionWidth + gap + field;
  TextBox box;
  DoubleRule(box, box::kDoubleTopLeft, box::kDoubleTopRight, inner);
  DoubleSides(box)
      .Blanks(lead)
      .Right(question, questionWidth)
      .Blanks(gap + field)
      .Char(box::kDoubleVertical);
  DoubleRule(box, box::kDoubleBottomLeft, box::kDoubleBottomRight, inner);
  // The field follows the blank, the frame and the question, from column 1.
  return {PlaceBox(box, x1, y1, x2, y2), 2 + lead + questionWidth + gap + 1, 3};
}

// The two endpoint questions share one box: the wider sets it, and each ends
// at the same column, before the same field.
PromptBox EndpointQuestion(const DialogueTexts& texts, TextId question) {
  const int width = std::max(TextColumns(texts.Text(TextId::kStartQuestion)),
                             TextColumns(texts.Text(TextId::kEndQuestion)));
  return Question(texts.Text(question), 0, width, kEndpointGap, kEndpointField, 18, 9, 62, 13);
}

}  // namespace

PlacedBox TitleBox(const DialogueTexts& texts) {
  const std::string_view name = texts.Text(TextId::kTitle);
  const int inner = TextColumns(name) + kTitleMargin;
  TextBox box;
  DoubleRule(box, box::kDoubleTopLeft, box::kDoubleTopRight, inner);
  DoubleSides(box).Blanks(inner).Char(box::kDoubleVertical);
  DoubleSides(box).Centred(name, inner).Char(box::kDoubleVertical);
  DoubleSides(box).Blanks(inner).Char(box::kDoubleVertical);
  DoubleRule(box, box::kDoubleBottomLeft, box::kDoubleBottomRight, inner);
  return PlaceBox(box, 23, 8, 57, 14);
}

PlacedBox FirstGateBox(const DialogueTexts& texts) {
  return PlaceBox(KeyGateBox(texts.Text(TextId::kExitKey), texts.Text(TextId::kEnterKey)), 24, 19,
                  56, 23);
}

PlacedBox ContinueGateBox(const DialogueTexts& texts) {
  return PlaceBox(KeyGateBox(texts.Text(TextId::kExitKey), texts.Text(TextId::kContinueKey)), 21, 8,
                  59, 12);
}

PromptBox CountBox(const DialogueTexts& texts) {
  const std::string_view question = texts.Text(TextId::kCountQuestion);
  return Question(question, kCountLead, TextColumns(question), kCountGap, kCountField, 16, 9, 63,
                  13);
}

PromptBox StartBox(const DialogueTexts& texts) {
  return EndpointQuestion(texts, TextId::kStartQuestion);
}

PromptBox EndBox(const DialogueTexts& texts) {
  return EndpointQuestion(texts, TextId::kEndQuestion);
}

PlacedBox DrawPromptBox(const DialogueTexts& texts) {
  return PicturePromptBox(texts.Text(TextId::kExitKey), texts.Text(TextId::kDrawKey));
}

// The instruction's lines keep the blanks the text gives them, after one.
PlacedBox HowToBox(const DialogueTexts& texts) {
  const std::string_view text = texts.Text(TextId::kHowTo);
  const int lines = std::min(TextLineCount(text), TextBox::kMaxLines - 2);
  const int inner = TextColumns(text) + 2;
  TextBox box;
  DoubleRule(box, box::kDoubleTopLeft, box::kDoubleTopRight, inner);
  for (int i = 0; i < lines; ++i)
    DoubleSides(box).Blanks(1).Left(TextLine(text, i), inner - 1).Char(box::kDoubleVertical);
  DoubleRule(box, box::kDoubleBottomLeft, box::kDoubleBottomRight, inner);
  // A blank row above the box and one below it, for the last line end.
  return PlaceBox(box, 12, 10, 69, 10 + lines + 3);
}

PromptBox NeighbourBox(const DialogueTexts& texts, uint8_t vertex) {
  const std::string_view of = texts.Text(TextId::kNeighbourOf);
  const FilledText head = FillText(of, {int{vertex}});
  const std::string_view with = texts.Text(TextId::kNeighbourWith);
  const std::string_view number = texts.Text(TextId::kNeighbourNumber);
  // As wide as the widest vertex number makes it, so the box keeps its size.
  const int left =
      std::max(TextColumns(FillText(of, {MaxVertices})), TextColumns(with)) + kNeighbourMargin;
  const int right = std::max(TextColumns(number) + kNeighbourMargin, kNeighbourFieldColumns);
  TextBox box;
  box.Add()
      .Blanks(1)
      .Char(box::kTopLeft)
      .Repeat(box::kHorizontal, left)
      .Char(box::kTeeDown)
      .Repeat(box::kHorizontal, right)
      .Char(box::kTopRight);
  box.Add()
      .Blanks(1)
      .Char(box::kVertical)
      .Centred(head, left)
      .Char(box::kVertical)
      .Centred(number, right)
      .Char(box::kVertical);
  box.Add()
      .Blanks(1)
      .Char(box::kVertical)
      .Centred(with, left)
      .Char(box::kVertical)
      .Blanks(right)
      .Char(box::kVertical);
  box.Add()
      .Blanks(1)
      .Char(box::kBottomLeft)
      .Repeat(box::kHorizontal, left)
      .Char(box::kTeeUp)
      .Repeat(box::kHorizontal, right)
      .Char(box::kBottomRight);
  // The echo goes two columns into the field column, which starts after the
  // blank, the frame, the texts' column and the frame between.
  return {PlaceBox(box, 23, 10, 58, 15), 1 + 1 + left + 1 + 1 + 2, 4};
}
