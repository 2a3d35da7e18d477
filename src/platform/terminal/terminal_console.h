#pragma once
// The console's keyboard and view on a real terminal: keys come from the
// terminal through the key decoder, frames go out through the renderer in one
// write each. Signals arrive as flags (terminal_signals.h) and are acted on
// here: Ctrl+Break, hang-up, resize, suspend and resume. While the terminal is
// smaller than 80 x 25 it shows only the size notice and drops keys; the
// console model carries on unaware.

#include <cstdint>

#include "platform/terminal/key_decoder.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_test_crash.h"

class TerminalConsole : public Keyboard, public ConsoleView {
 public:
  TerminalConsole(int inFd, int outFd, ColourMode mode, uint32_t escTimeoutMs,
                  TestCrash crash = TestCrash::kNone);

  KeyEvent NextEvent() override;
  bool BreakPending() override;
  void DiscardPending() override;
  void Present(const Screen& screen) override;

  // Reads the size and shows the notice if it is too small (start-up, resume).
  void CheckSize();

 private:
  void ServiceSignals();
  void Suspend();
  void Refit(bool redraw);
  void WaitForInput();
  void ReadInput(uint64_t nowMs);
  void DropReplies();
  void Emit(const std::string& bytes);

  int inFd_;
  int outFd_;
  KeyDecoder decoder_;
  ScreenRenderer renderer_;
  TestCrash crash_;
  Screen shown_;            // the model's last frame, for redraws
  bool hasFrame_ = false;
  bool tooSmall_ = false;
  bool askedForSize_ = false;
  bool gone_ = false;       // the terminal hung up: no more output, the next wait ends the program
};
