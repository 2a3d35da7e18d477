#include "picture/picture_prompt.h"

#include <string_view>

#include "platform/console/cp866.h"
#include "platform/console/text_console.h"

namespace {

// 39 columns: a blank, a box 13 wide, four blanks and a box 20 wide, and the
// one column every box line leaves free so that it never wraps.
constexpr auto kPromptTop = Cp866(" ┌───────────┐    ┌──────────────────┐");
constexpr auto kPromptKeys = Cp866(" │ESC - Выход│    │ENTER - Изобразить│");
constexpr auto kPromptBottom = Cp866(" └───────────┘    └──────────────────┘");
static_assert(kPromptTop.length == 38 && kPromptKeys.length == 38 && kPromptBottom.length == 38);
constexpr std::string_view kPromptBox[] = {kPromptTop, kPromptKeys, kPromptBottom};

}  // namespace

void ShowPicturePrompt(TextConsole& console) {
  console.SetWindow(21, 19, 59, 23);
  console.SetForeground(0);
  console.SetBackground(14);  // the console keeps the low three bits: brown
  console.ClearWindow();
  console.MoveCursor(1, 2);
  for (std::string_view line : kPromptBox) console.WriteLine(line);
}
