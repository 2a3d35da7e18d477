#pragma once
// The console's keyboard and view on a real terminal: keys come from the
// terminal through the key decoder, frames go out through the renderer in one
// write each. Signals arrive as flags (terminal_signals.h) and are acted on
// here: Ctrl+Break, hang-up, resize, suspend and resume. While the terminal is
// smaller than 80 x 25 it shows only the size notice and drops keys; the
// console model carries on unaware.

#include <cstdint>
#include <memory>

#include "platform/console/keyboard.h"
#include "platform/console/platform_words.h"
#include "platform/console/screen.h"
#include "platform/terminal/device/terminal_test_crash.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/screen_renderer.h"
#include "platform/terminal/pictures/picture_output.h"
#include "platform/terminal/terminal_choices.h"

class OutputCharset;
class GraphicsScreen;

class TerminalConsole : public Keyboard, public ConsoleView {
 public:
  // `words`, whose texts must outlive the console,: the size notice and the not-saved notices'
  // reasons.
  TerminalConsole(int inFd, int outFd, const PlatformWords& words, ColourMode mode,
                  uint32_t escTimeoutMs, TestCrash crash = TestCrash::kNone);

  KeyEvent NextEvent() override;
  bool BreakPending() override;
  void DiscardPending() override;
  std::optional<KeyEvent> NextEventWithin(uint32_t limitMs) override;
  uint64_t NowMs() override;
  bool KeyWaiting() override;
  void Present(const Screen& screen) override;
  void Notice(const FileNotice& notice) override;

  // Raw mode on (start-up, resume), its start bytes written as a frame.
  void StartRawMode();
  // Reads the size and shows the notice if it is too small (start-up, resume).
  void CheckSize();
  // Whether a terminal too small is asked once to become 80 x 25 (the default):
  // off for one that would say it did while its window stays smaller.
  void AskForFullSize(bool ask) { mayAskForSize_ = ask; }

  // Output converted to a locale's character set; null (the default) sends UTF-8.
  void ConvertOutputWith(OutputCharset* charset) { charset_ = charset; }
  // Start-up questions (terminal_probe_io.cpp): sends `query`, then reads until the
  // device attributes reply, `limitMs`, Ctrl+Break or a hang-up. Replies fill the
  // result; keys typed meanwhile stay queued. Then clears the terminal, so nothing
  // it echoed stays in sight.
  TerminalAbilities AskTerminal(const std::string& query, uint32_t limitMs);
  void SetColourMode(ColourMode mode) { renderer_.SetColourMode(mode); }
  // While `graphics` is open, frames show its picture instead of the text screen.
  void ShowPicturesOf(const GraphicsScreen& graphics, PictureSetup setup);
  // The program has ended: whatever the graphics screen holds, the text screen is shown.
  void StopPictures();

 private:
  std::optional<KeyEvent> TakeEvent();  // a break or a key already decoded
  void ServiceSignals();
  void Suspend();
  void Refit(bool redraw);
  void WaitForInput(int64_t limitMs = -1);
  void ReadInput(uint64_t nowMs);
  void DropReplies();
  void Emit(const std::string& bytes);
  bool PictureWanted() const;  // the graphics screen is open
  bool PictureUp() const;      // a picture is on the terminal
  void Repaint();
  WindowSize PictureWindow() const;

  int inFd_;
  int outFd_;
  PlatformWords words_;
  KeyDecoder decoder_;
  ScreenRenderer renderer_;
  TestCrash crash_;
  const GraphicsScreen* graphics_ = nullptr;
  std::unique_ptr<PictureOutput> pictures_;
  Screen shown_;  // the model's last frame, for redraws
  bool hasFrame_ = false;
  bool tooSmall_ = false;
  bool mayAskForSize_ = true;
  bool askedForSize_ = false;
  bool gone_ = false;  // the terminal hung up: no more output, the next wait ends the program
  OutputCharset* charset_ = nullptr;
};
