#include "support/program_run.h"

#include <string>

#include "dialogue/platform_wording.h"
#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/console/text_fill.h"
#include "platform/graphics/graphics_screen.h"

namespace {

// Keeps each new picture that is open when the console waits for a key, and
// each file the program says it could not save.
class PictureRecorder : public ConsoleView {
 public:
  PictureRecorder(std::vector<ShownPicture>& pictures, std::vector<std::string>& notSaved)
      : pictures_(pictures), notSaved_(notSaved) {}
  void Watch(const GraphicsScreen& graphics) { graphics_ = &graphics; }

  void Present(const Screen&) override {
    if (graphics_ == nullptr || !graphics_->IsOpen() || graphics_->Revision() == shown_) return;
    shown_ = graphics_->Revision();
    ShownPicture& picture = pictures_.emplace_back();
    graphics_->ShownImage(picture.image);
    for (int i = 0; i < graphics_->TextCount(); ++i) picture.texts.push_back(graphics_->Text(i));
  }
  // The notice's text with the path and, for the reason, the error's number.
  void Notice(const FileNotice& notice) override {
    notSaved_.emplace_back(
        FillText(notice.text, {notice.path, std::string_view(std::to_string(notice.error))})
            .View());
  }

 private:
  std::vector<ShownPicture>& pictures_;
  std::vector<std::string>& notSaved_;
  const GraphicsScreen* graphics_ = nullptr;
  uint64_t shown_ = 0;
};

}  // namespace

ScriptRun RunScript(const PlatformProgram& program, std::string_view script, Adapter adapter) {
  ScriptRun run;
  ScriptedKeyboard keyboard(script);
  PictureRecorder recorder(run.pictures, run.notSaved);
  TextConsole console(keyboard, &recorder);
  GraphicsScreen graphics(console, RussianPlatformWords(), adapter == Adapter::kPresent);
  recorder.Watch(graphics);
  try {
    program(console, graphics);
  } catch (const ScriptEnd&) {
    run.ended = false;
  } catch (const ProgramEnd& end) {
    run.ended = true;
    run.exitCode = end.exitCode;
    run.stopLine = RuntimeStopLine(end);
  }
  run.keysLeft = keyboard.Remaining();
  run.graphicsOpen = graphics.IsOpen();
  run.graphicsRevision = graphics.Revision();
  run.screen = console.screen();
  return run;
}
