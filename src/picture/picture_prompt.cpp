#include "picture/picture_prompt.h"

#include "platform/console/box_lines.h"
#include "platform/console/text_console.h"

PlacedBox PicturePromptBox(std::string_view exitWord, std::string_view drawWord) {
  return PlaceBox(KeyGateBox(exitWord, drawWord), 21, 19, 59, 23);
}

void ShowPicturePrompt(TextConsole& console, const PlacedBox& prompt) {
  console.SetWindow(prompt.columns.x1, prompt.y1, prompt.columns.x2, prompt.y2);
  console.SetForeground(0);
  console.SetBackground(14);  // the console keeps the low three bits: brown
  console.ClearWindow();
  console.MoveCursor(1, 2);
  for (int i = 0; i < prompt.box.count; ++i) console.WriteLine(prompt.box.lines[i].View());
}
