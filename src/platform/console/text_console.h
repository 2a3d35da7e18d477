#pragma once
// The text console: an 80 x 25 screen of one-column cells with a window,
// cursor and colours, line input and number input, driven by a Keyboard.
// Positions given to MoveCursor are relative to the window's top-left cell (1,1);
// SetWindow takes screen columns and rows from 1. No operation reports an error:
// invalid arguments are ignored.
//
// Texts are UTF-8, one character a cell; a byte written alone (a typed key's
// echo, a line end) is a code page 866 code, its glyph or its control action.
//
// Output comes in statements: one Write or WriteLine call is one statement, and a
// pending Ctrl+Break is acted on at its end, as at the end of a key wait or a line.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/console/keyboard.h"
#include "platform/console/screen.h"

// An item written right-aligned in a field of `width` characters; never cut.
template <class T>
struct Padded {
  constexpr Padded(T v, int w) : value(v), width(w) {}
  T value;
  int width;
};
template <class T>
Padded(T, int) -> Padded<T>;

inline constexpr int kLineLimit = 126;  // characters one input line holds
inline constexpr int kTokenLimit = 32;  // characters one number token holds

class TextConsole {
 public:
  explicit TextConsole(Keyboard& keyboard, ConsoleView* view = nullptr);

  void SetWindow(int x1, int y1, int x2, int y2);
  void ClearWindow();
  void MoveCursor(int x, int y);
  void SetForeground(int colour);
  void SetBackground(int colour);
  // The display changed mode: every cell becomes a blank in light grey on black
  // and the cursor goes to the window's top-left cell; the window, the colours
  // and everything else stay.
  void ResetDisplay();

  // One output statement each; WriteLine ends it with a line end (13, 10).
  template <class... Items>
  void Write(const Items&... items) {
    (Put(items), ...);
    EndStatement();
  }
  template <class... Items>
  void WriteLine(const Items&... items) {
    (Put(items), ...);
    PutByte(13);
    PutByte(10);
    EndStatement();
  }

  // Waits for one key and returns its character code; a key without one gives 0
  // now and its scan code at the next call, without waiting.
  uint8_t WaitKey();
  // The same within `limitMs` (0: only a key already waiting); -1 when the
  // time ran out with no key. Ctrl+Break acts as at any key wait.
  int WaitKeyWithin(uint32_t limitMs);
  // A key without a character code gave its 0; its scan code comes next, at once.
  bool KeyPartPending() const { return pendingScan_ >= 0; }
  // The keyboard's clock, for waits paced against it.
  uint64_t NowMs() { return keyboard_.NowMs(); }

  // Keys typed ahead, taken before anything the keyboard holds, as if typed
  // that moment: each byte of `keys` one character key (13 is Enter). The
  // bytes must outlive their use; Ctrl+Break drops what is left of them.
  void TypeAhead(std::string_view keys) { typedAhead_ = keys; }

  // One edited line, delivered on Enter into the number input's held line.
  void ReadLine();

  // Number input over the held line. A bad token is a run-time stop (106).
  int32_t ReadNumber();
  int32_t ReadNumberLine();  // ReadNumber, then drops the rest of the held line

  // Brings the view up to date (the end of the program calls this).
  void Flush();
  // A file saved for the user could not be written: the view's one-line notice.
  void Notice(const FileNotice& notice) {
    if (view_ != nullptr) view_->Notice(notice);
  }

  // The number input's held line as delivered: the characters, then 13 and 10.
  std::string_view HeldLine() const {
    return {reinterpret_cast<const char*>(held_), static_cast<std::size_t>(heldLength_)};
  }

  const Screen& screen() const { return screen_; }
  Screen& mutableScreen() { return screen_; }  // for tests that set up a screen

 private:
  void Put(std::string_view text) { PutText(text, 0); }
  template <class T>
    requires std::is_integral_v<T>
  void Put(T number) {
    PutNumber(static_cast<long long>(number), 0);
  }
  template <class T>
  void Put(const Padded<T>& item) {
    if constexpr (std::is_integral_v<T>)
      PutNumber(static_cast<long long>(item.value), item.width);
    else
      PutText(std::string_view(item.value), item.width);
  }
  void PutText(std::string_view text, int width);
  void PutNumber(long long number, int width);
  void PutByte(uint8_t code);
  void PutCharacter(char32_t code);
  void NextRow();
  void EndStatement();
  KeyEvent NextEvent();
  uint8_t TakeKey(KeyEvent event);  // a key's code, its scan code kept for the next wait
  [[noreturn]] void Break();

  Keyboard& keyboard_;
  ConsoleView* view_;
  Screen screen_;
  int pendingScan_ = -1;  // the second half of a key without a character code
  std::string_view typedAhead_;

  // Line input keeps the last line in its buffer: Ctrl+D and Ctrl+F bring it back.
  uint8_t lineBuffer_[kLineLimit] = {};
  int lineExtent_ = 0;

  // The held line of the number input: the delivered characters, then 13 and 10.
  uint8_t held_[kLineLimit + 2] = {};
  int heldLength_ = 0;
  int readPosition_ = 0;
};

// Whole-screen window, black background, cleared; the text colour stays.
void ClearScreen(TextConsole& console);
