#include "platform/web/web_console.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/graphics/graphics_screen.h"
#include "platform/web/page_bridge.h"

namespace {

// The page's terminal hands over each key (or paste) whole, so a piece never
// waits for more bytes: the decoder is told this much time passed after each,
// and a lone Esc is Esc at once instead of after a silence.
constexpr uint32_t kPieceSettleMs = 1;

constexpr std::size_t kReadChunk = 200;

}  // namespace

WebConsole::WebConsole() : decoder_(kPieceSettleMs), renderer_(ColourMode::kTrueColour) {}

bool WebConsole::PictureWanted() const {
  return graphics_ != nullptr && graphics_->IsOpen();
}

// --- Keyboard ---

std::optional<KeyEvent> WebConsole::TakeEvent() {
  if (PageTakeBreak()) return KeyEvent::Break();
  if (decoder_.HasKey()) return decoder_.PopKey();
  return std::nullopt;
}

KeyEvent WebConsole::NextEvent() {
  for (;;) {
    ReadInput();
    if (const std::optional<KeyEvent> event = TakeEvent()) return *event;
    PageWaitForInput(-1);
  }
}

// The page is looked at once even when the limit is 0, so keys typed
// meanwhile are seen.
std::optional<KeyEvent> WebConsole::NextEventWithin(uint32_t limitMs) {
  const uint64_t deadline = PageNowMs() + limitMs;
  for (;;) {
    ReadInput();
    if (const std::optional<KeyEvent> event = TakeEvent()) return event;
    const uint64_t now = PageNowMs();
    if (now >= deadline) return std::nullopt;
    PageWaitForInput(static_cast<int64_t>(deadline - now));
  }
}

uint64_t WebConsole::NowMs() {
  return PageNowMs();
}

bool WebConsole::BreakPending() {
  return PageBreakRaised();
}

void WebConsole::DiscardPending() {
  decoder_.DiscardKeys();
  char bytes[kReadChunk];
  bool pieceEnded = false;
  while (PageTakeInput(bytes, sizeof bytes, pieceEnded) > 0) {
  }
}

// A paste is one piece: it is all waiting at once, and costs one frame.
bool WebConsole::KeyWaiting() {
  ReadInput();
  return decoder_.HasKey();
}

// Never more bytes than the key queue has room for keys, so nothing typed is
// lost. Each piece is settled once its last byte is in (kPieceSettleMs), on a
// clock of the decoder's own that runs ahead of the page's by that much at
// most; a piece taken in parts (a long paste) is settled only at its end, so
// an escape sequence in it is never cut between two reads.
void WebConsole::ReadInput() {
  char bytes[kReadChunk];
  for (;;) {
    const auto room = static_cast<std::size_t>(KeyDecoder::kKeyCapacity - decoder_.KeyCount());
    if (room == 0) break;
    bool pieceEnded = false;
    const int count =
        PageTakeInput(bytes, static_cast<int>(std::min(sizeof bytes, room)), pieceEnded);
    if (count <= 0) break;
    decoderClock_ = std::max(decoderClock_, PageNowMs());
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), decoderClock_);
    if (!pieceEnded) continue;
    decoderClock_ += kPieceSettleMs;
    decoder_.Tick(decoderClock_);
  }
  // No question is ever asked of the page's terminal: a reply is dropped.
  while (decoder_.HasReply()) decoder_.PopReply();
}

// --- ConsoleView ---

void WebConsole::Present(const Screen& screen) {
  shown_ = screen;
  hasFrame_ = true;
  if (PictureWanted()) {
    if (!picture_.Up()) {
      Repaint();
    } else if (picture_.ShownRevision() != graphics_->Revision()) {
      Emit(picture_.Show(*graphics_, true));  // the frames of a walk, one after another
      renderer_.Invalidate();
    }
    return;
  }
  if (picture_.Up()) {
    Repaint();  // the picture goes, the text screen comes back cell by cell
    return;
  }
  Emit(renderer_.Update(screen));
}

void WebConsole::Repaint() {
  if (PictureWanted()) {
    Emit(picture_.Show(*graphics_));
    renderer_.Invalidate();
    return;
  }
  const std::string erase = picture_.Erase();
  renderer_.Invalidate();
  Emit(hasFrame_ ? erase + renderer_.Update(shown_) : erase);
}

void WebConsole::Emit(const std::string& bytes) {
  PageWrite(bytes.data(), bytes.size());
}
