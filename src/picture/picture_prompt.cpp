#include "picture/picture_prompt.h"

#include <string_view>

#include "platform/console/cp866.h"
#include "platform/console/text_console.h"

namespace {

// Window (21,19)-(59,23), 39 columns: black on brown.
constexpr auto kPromptTop = Cp866(" ┌───────────┐    ┌──────────────────┐");
constexpr auto kPromptKeys = Cp866(" │ESC - Выход│    │ENTER - Изобразить│");
constexpr auto kPromptBottom = Cp866(" └───────────┘    └──────────────────┘");
static_assert(kPromptTop.length == 38 && kPromptKeys.length == 38 && kPromptBottom.length == 38);
constexpr std::string_view kPromptBox[] = {kPromptTop, kPromptKeys, kPromptBottom};

}  // namespace

void DrawGraphPromptOnly(TextConsole& console, uint8_t /*vertexCount*/, Graph /*graph*/) {
  console.SetWindow(21, 19, 59, 23);
  console.SetForeground(0);
  console.SetBackground(14);
  console.ClearWindow();
  console.MoveCursor(1, 2);
  for (std::string_view line : kPromptBox) console.WriteLine(line);
  console.WaitKey();
}
