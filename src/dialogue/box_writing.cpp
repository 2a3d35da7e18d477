#include "dialogue/box_writing.h"

void ShowBox(TextConsole& console, BoxLines box) {
  console.ClearWindow();
  console.MoveCursor(1, 2);
  for (std::string_view line : box) console.WriteLine(line);
}

int32_t AskNumber(TextConsole& console, BoxLines box, int fieldX, int fieldY, int32_t lowest,
                  int32_t highest, NumberRead read) {
  for (;;) {
    ShowBox(console, box);
    console.MoveCursor(fieldX, fieldY);
    const int32_t number = (console.*read)();
    if (number >= lowest && number <= highest) return number;
  }
}
