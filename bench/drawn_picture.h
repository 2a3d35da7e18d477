#pragma once
// The real picture of a graph, as DrawGraph draws it and the display shows it:
// the program's own drawing into the graphics screen, taken at its key wait.

#include <memory>
#include <string>
#include <vector>

#include "../tests/graph/graph_fixtures.h"
#include "dialogue/dialogue_boxes.h"
#include "dialogue/dialogue_texts.h"
#include "dialogue/platform_wording.h"
#include "graph/graph_store.h"
#include "picture/draw_graph.h"
#include "platform/console/keyboard.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"

struct DrawnPicture {
  std::unique_ptr<PixelImage> image = std::make_unique<PixelImage>();
  std::vector<PictureText> texts;
};

inline Graph CompleteGraph(int vertexCount) {
  return MakeGraph(CompleteEdges(1, vertexCount));
}

// Copies the picture while the graphics screen is open at a key wait.
class PictureCatcher : public ConsoleView {
 public:
  explicit PictureCatcher(DrawnPicture& picture) : picture_(picture) {}
  void Watch(const GraphicsScreen& graphics) { graphics_ = &graphics; }
  void Present(const Screen&) override {
    if (graphics_ == nullptr || !graphics_->IsOpen()) return;
    graphics_->ShownImage(*picture_.image);
    picture_.texts.assign(&graphics_->Text(0), &graphics_->Text(0) + graphics_->TextCount());
  }

 private:
  DrawnPicture& picture_;
  const GraphicsScreen* graphics_ = nullptr;
};

inline DrawnPicture DrawPicture(int vertexCount, const Graph& graph) {
  DrawnPicture picture;
  ScriptedKeyboard keyboard("<Enter>x");
  PictureCatcher catcher(picture);
  TextConsole console(keyboard, &catcher);
  const auto graphics = std::make_unique<GraphicsScreen>(console, RussianPlatformWords());
  catcher.Watch(*graphics);
  DrawGraph(console, *graphics, DrawPromptBox(RussianTexts()), static_cast<uint8_t>(vertexCount),
            graph, nullptr);
  return picture;
}
