#include "platform/console/text_console.h"

#include <algorithm>

#include "platform/console/cp866.h"
#include "platform/console/number_input.h"
#include "platform/console/program_end.h"
#include "platform/console/utf8_text.h"

namespace {

constexpr bool ValidRect(int x1, int y1, int x2, int y2) {
  return 1 <= x1 && x1 <= x2 && x2 <= kScreenColumns && 1 <= y1 && y1 <= y2 && y2 <= kScreenRows;
}

// Line input's editing keys.
enum : uint8_t {
  kCtrlA = 1,
  kCtrlD = 4,
  kCtrlF = 6,
  kBackspace = 8,
  kEnter = 13,
  kCtrlS = 19,
  kEsc = 27,
};

}  // namespace

TextConsole::TextConsole(Keyboard& keyboard, ConsoleView* view)
    : keyboard_(keyboard), view_(view) {}

// --- window, cursor and colours (cursor positions relative to the window) ---

void TextConsole::SetWindow(int x1, int y1, int x2, int y2) {
  if (!ValidRect(x1, y1, x2, y2)) return;
  screen_.window = Rect{x1, y1, x2, y2};
  screen_.cursorX = x1;
  screen_.cursorY = y1;
}

void TextConsole::ClearWindow() {
  FillRect(screen_, screen_.window, Cell{' ', screen_.attr});
  screen_.cursorX = screen_.window.x1;
  screen_.cursorY = screen_.window.y1;
}

void TextConsole::MoveCursor(int x, int y) {
  const Rect& w = screen_.window;
  // Both count from 1 inside the window: with its left edge at column 11, x = 5 gives column 15. A
  // position outside leaves the cursor alone.
  if (x < 1 || y < 1 || w.x1 + x - 1 > w.x2 || w.y1 + y - 1 > w.y2) return;
  screen_.cursorX = w.x1 + x - 1;
  screen_.cursorY = w.y1 + y - 1;
}

void TextConsole::SetForeground(int colour) {
  const auto c = static_cast<uint8_t>(colour);
  // Colour 20 becomes colour 4 with the blink bit; a colour below 16 turns blinking off. The
  // background bits stay.
  const uint8_t blink = c >= 16 ? kBlinkBit : 0;
  screen_.attr = static_cast<uint8_t>((screen_.attr & 0x70) | (c & 0x0F) | blink);
}

void TextConsole::SetBackground(int colour) {
  const auto c = static_cast<uint8_t>(colour);
  // Only three bits hold the background, so 9 becomes 1; the foreground and the top bit stay.
  screen_.attr = static_cast<uint8_t>((screen_.attr & 0x8F) | ((c & 0x07) << 4));
}

void TextConsole::ResetDisplay() {
  FillRect(screen_, kWholeScreen, Cell{' ', 0x07});
  screen_.cursorX = screen_.window.x1;
  screen_.cursorY = screen_.window.y1;
}

// --- writing rules ---

void TextConsole::NextRow() {
  if (screen_.cursorY < screen_.window.y2) {
    ++screen_.cursorY;
  } else {
    // The cursor keeps its row and column here, so a line end needs 13 as well as 10.
    ScrollRectUp(screen_, screen_.window, screen_.attr);
  }
}

void TextConsole::PutByte(uint8_t code) {
  const Rect& w = screen_.window;
  switch (code) {
    case 7:
      ++screen_.beepCount;
      return;
    case 8:
      if (screen_.cursorX > w.x1) --screen_.cursorX;
      return;
    case 10:
      NextRow();
      return;
    case 13:
      screen_.cursorX = w.x1;
      return;
    default:
      break;
  }
  PutCharacter(kCp866Glyphs[code]);
}

void TextConsole::PutCharacter(char32_t code) {
  const Rect& w = screen_.window;
  screen_.At(screen_.cursorX, screen_.cursorY) = Cell{code, screen_.attr};
  if (screen_.cursorX < w.x2) {
    ++screen_.cursorX;
  } else {
    screen_.cursorX = w.x1;
    NextRow();
  }
}

// ASCII goes through PutByte, line ends and all, as a code page 866 text's
// bytes always did; a byte that starts no UTF-8 character shows as '?'.
void TextConsole::PutText(std::string_view text, int width) {
  for (int pad = width - Utf8Characters(text); pad > 0; --pad) PutByte(' ');
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    std::size_t length = 1;
    if (!DecodeUtf8At(text, at, code, length)) code = U'?';
    if (code < 0x80)
      PutByte(static_cast<uint8_t>(code));
    else
      PutCharacter(code);
    at += length;
  }
}

void TextConsole::PutNumber(long long number, int width) {
  char digits[24];
  int length = 0;
  // Negated as unsigned, because the magnitude of the smallest long long does not fit the signed
  // type.
  unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                            : static_cast<unsigned long long>(number);
  // Digits come out lowest first, so -42 is gathered as "24-" and then reversed; the do loop gives
  // 0 its one digit.
  do {
    digits[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) digits[length++] = '-';
  std::reverse(digits, digits + length);
  PutText(std::string_view(digits, length), width);
}

// --- Ctrl+Break, flushing ---

void TextConsole::EndStatement() {
  if (keyboard_.BreakPending()) Break();
}

void TextConsole::Break() {
  // Unread input is dropped in all three places it can wait: the keyboard, the typed-ahead text
  // and a half-delivered key.
  keyboard_.DiscardPending();
  typedAhead_ = {};
  pendingScan_ = -1;
  for (uint8_t c : {uint8_t{'^'}, uint8_t{'C'}, uint8_t{13}, uint8_t{10}}) PutByte(c);
  Flush();
  EndProgram(kExitBreak);
}

void TextConsole::Flush() {
  if (view_ != nullptr) view_->Present(screen_);
}

KeyEvent TextConsole::NextEvent() {
  // Typed-ahead bytes are handed out without asking the keyboard, so a pending break waits for
  // EndStatement.
  if (!typedAhead_.empty()) {
    const auto code = static_cast<uint8_t>(typedAhead_.front());
    typedAhead_.remove_prefix(1);
    return KeyEvent::Character(code);
  }
  if (!keyboard_.KeyWaiting()) Flush();  // a frame a waiting key would replace at once is not shown
  KeyEvent event = keyboard_.NextEvent();
  if (event.kind == KeyEvent::Kind::kBreak) Break();
  return event;
}

// --- keys ---

uint8_t TextConsole::TakeKey(KeyEvent event) {
  // A key with scan code 59 gives 0 now and leaves 59 in pendingScan_ for the next wait. Callers
  // deal with kBreak first.
  if (event.kind != KeyEvent::Kind::kScan) return event.code;
  pendingScan_ = event.code;
  return 0;
}

uint8_t TextConsole::WaitKey() {
  uint8_t code;
  if (pendingScan_ >= 0) {
    code = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
  } else {
    code = TakeKey(NextEvent());
  }
  EndStatement();
  return code;
}

int TextConsole::WaitKeyWithin(uint32_t limitMs) {
  // No key code is negative, so -1 stays distinct from the 0 that announces a scan code.
  int code = -1;
  if (pendingScan_ >= 0) {
    code = pendingScan_;
    pendingScan_ = -1;
  } else {
    Flush();
    const std::optional<KeyEvent> event = keyboard_.NextEventWithin(limitMs);
    if (event && event->kind == KeyEvent::Kind::kBreak) Break();
    if (event) code = TakeKey(*event);
  }
  EndStatement();
  return code;
}

void TextConsole::ReadLine() {
  // A scan code left by an earlier key wait is dropped, or a later WaitKey would return it after
  // this line.
  pendingScan_ = -1;
  int length = 0;
  // Only length shrinks: the character stays in lineBuffer_ below lineExtent_, where Ctrl+D and
  // Ctrl+F can fetch it again.
  auto rubOut = [&] {
    --length;
    PutByte(8);
    PutByte(' ');
    PutByte(8);
  };
  auto echo = [&](uint8_t c) {
    lineBuffer_[length++] = c;
    lineExtent_ = std::max(lineExtent_, length);
    PutByte(c);
  };
  for (;;) {
    const KeyEvent event = NextEvent();
    if (event.kind != KeyEvent::Kind::kCharacter) continue;  // keys without a character code
    const uint8_t c = event.code;
    if (c == kEnter) break;
    if (c >= 32) {
      // A full line ignores further characters. The recall keys need no such check, since
      // lineExtent_ never exceeds kLineLimit.
      if (length < kLineLimit) echo(c);
    } else if (c == kBackspace || c == kCtrlS) {
      if (length > 0) rubOut();
    } else if (c == kEsc || c == kCtrlA) {
      while (length > 0) rubOut();
    } else if (c == kCtrlD) {
      // After a last line of "120", typing 4 and then Ctrl+F gives "420": recall continues from
      // the current length.
      if (length < lineExtent_) echo(lineBuffer_[length]);
    } else if (c == kCtrlF) {
      while (length < lineExtent_) echo(lineBuffer_[length]);
    }
  }
  PutByte(13);
  PutByte(10);
  std::copy(lineBuffer_, lineBuffer_ + length, held_);
  held_[length] = 13;
  held_[length + 1] = 10;
  heldLength_ = length + 2;
  readPosition_ = 0;
  // Cuts off what an earlier, longer line left behind, so the next recall ends where this line
  // did.
  lineExtent_ = length;
  EndStatement();
}

// --- number input ---

int32_t TextConsole::ReadNumber() {
  for (;;) {
    // Bytes up to 32 are skipped, the closing 13 and 10 among them, so an empty line leads to
    // reading another.
    if (readPosition_ >= heldLength_) {
      ReadLine();
    } else if (held_[readPosition_] <= 32) {
      ++readPosition_;
    } else {
      break;
    }
  }
  const int start = readPosition_;
  while (readPosition_ < heldLength_ && held_[readPosition_] > 32 &&
         readPosition_ - start < kTokenLimit)
    ++readPosition_;
  const std::string_view token(reinterpret_cast<const char*>(held_ + start), readPosition_ - start);
  const std::optional<int32_t> value = ParseNumberToken(token);
  if (!value) {
    Flush();
    RuntimeStop(kExitBadNumber);
  }
  return *value;
}

int32_t TextConsole::ReadNumberLine() {
  const int32_t value = ReadNumber();
  readPosition_ = heldLength_;  // the held line always ends in 13 10
  return value;
}

void ClearScreen(TextConsole& console) {
  console.SetWindow(1, 1, kScreenColumns, kScreenRows);
  // Set before clearing, because ClearWindow fills with the current attribute.
  console.SetBackground(0);
  console.ClearWindow();
}
