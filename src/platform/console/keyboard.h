#pragma once
// What the console model needs from whoever drives it: a source of key events
// and, optionally, a view to bring up to date. Tests drive the model with a
// scripted keyboard and no view; the real terminal is both.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/console/key_event.h"

struct Screen;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until the next event. Ctrl+Break arrives as KeyEvent::Break().
  virtual KeyEvent NextEvent() = 0;
  // True when Ctrl+Break has been pressed and not yet taken by NextEvent. Never blocks.
  virtual bool BreakPending() = 0;
  // Drops every key still waiting (Ctrl+Break discards the type-ahead).
  virtual void DiscardPending() = 0;
  // Waits at most `limitMs` (0: looks once) for the next event; none when the
  // time ran out. A keyboard without a clock waits as NextEvent does.
  virtual std::optional<KeyEvent> NextEventWithin(uint32_t /*limitMs*/) { return NextEvent(); }
  // Milliseconds on a clock that never goes back; one without a clock stays at 0.
  virtual uint64_t NowMs() { return 0; }
  // True when the next NextEvent has a key at hand and will not block: keys
  // typed ahead, a paste. The console then skips the frame it would show
  // before the wait, so only the last frame of a run of waiting keys is shown.
  // Never blocks.
  virtual bool KeyWaiting() { return false; }
};

// A file saved for the user could not be written. `text` is the notice in
// UTF-8, the caller's own words: %s stands for the file's path, then %s for the
// reason, which the view words from `error` (an errno value or a
// platform/files code).
struct FileNotice {
  std::string_view text;
  std::string_view path;
  int error;
};

class ConsoleView {
 public:
  virtual ~ConsoleView() = default;
  // Makes the view show `screen`. Called before every key wait that finds no
  // key waiting, and at the end.
  virtual void Present(const Screen& screen) = 0;
  // A file saved for the user could not be written: the view says so in one
  // line of its own, apart from the 80 x 25 screen, and the program goes on.
  // A view without such a line lets it pass.
  virtual void Notice(const FileNotice& /*notice*/) {}
};
