#pragma once
// The console's keyboard and view in a web page: keys come from the page's
// terminal (xterm.js) through the terminal's own key decoder, frames go out
// through the terminal's renderer, pictures as sixel images. Every wait, for a
// key or for a walk's frame time, waits on the browser's event loop, so the
// program above runs as it does on a real terminal. The page's terminal is
// always 80 x 25: there is no size to watch, no signal and no hang-up.

#include <cstdint>
#include <optional>

#include "platform/console/keyboard.h"
#include "platform/console/screen.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/screen_renderer.h"
#include "platform/web/web_picture.h"

class GraphicsScreen;

class WebConsole : public Keyboard, public ConsoleView {
 public:
  WebConsole();

  KeyEvent NextEvent() override;
  bool BreakPending() override;
  void DiscardPending() override;
  std::optional<KeyEvent> NextEventWithin(uint32_t limitMs) override;
  uint64_t NowMs() override;
  bool KeyWaiting() override;
  void Present(const Screen& screen) override;

  // While `graphics` is open, frames show its picture instead of the text screen.
  void ShowPicturesOf(const GraphicsScreen& graphics) { graphics_ = &graphics; }
  // The program has ended: whatever the graphics screen holds, the text screen is shown.
  void StopPictures() { graphics_ = nullptr; }

 private:
  std::optional<KeyEvent> TakeEvent();  // a break or a key already decoded
  void ReadInput();
  void Emit(const std::string& bytes);
  bool PictureWanted() const;
  void Repaint();

  KeyDecoder decoder_;
  ScreenRenderer renderer_;
  WebPicture picture_;
  const GraphicsScreen* graphics_ = nullptr;
  Screen shown_;  // the model's last frame, for the repaint after a picture
  bool hasFrame_ = false;
  uint64_t decoderClock_ = 0;  // the decoder's own time, see ReadInput
};
