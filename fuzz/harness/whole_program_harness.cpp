#include "harness/whole_program_harness.h"

#include <iterator>
#include <vector>

#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "platform/console/program_end.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/screen_renderer.h"

using Kind = TerminalReply::Kind;

// The event's k picks a row by remainder, so with nine rows k = 10 gives row 1, "?1;2c"; inserting
// or moving rows changes what saved inputs replay. The kept text loses the introducer and a
// string's closing ESC backslash, but keeps a CSI reply's final letter.
const SplicedReply kSplicedReplies[] = {
    {"\x1b[?62;4;22c", static_cast<int>(Kind::kDeviceAttributes), "?62;4;22c"},
    {"\x1b[?1;2c", static_cast<int>(Kind::kDeviceAttributes), "?1;2c"},
    {"\x1b[6;20;10t", static_cast<int>(Kind::kWindowReport), "6;20;10t"},
    {"\x1b[4;480;640t", static_cast<int>(Kind::kWindowReport), "4;480;640t"},
    {"\x1bP>|XTerm(379)\x1b\\", static_cast<int>(Kind::kVersion), ">|XTerm(379)"},
    {"\x1b_Gi=31;OK\x1b\\", static_cast<int>(Kind::kImageAck), "Gi=31;OK"},
    {"\x1bP1$r0;38:2::1:2:3m\x1b\\", static_cast<int>(Kind::kOther), "1$r0;38:2::1:2:3m"},
    {"\x1bP1+r524742\x1b\\", static_cast<int>(Kind::kOther), "1+r524742"},
    {"\x1b[?2;0;1000;1000S", static_cast<int>(Kind::kOther), "?2;0;1000;1000S"},
};
const int kReplyCount = static_cast<int>(std::size(kSplicedReplies));

namespace {

struct KeysOut {};

constexpr uint8_t kBreakByte = 0xFB;
constexpr uint8_t kReplyByte = 0xFC;
constexpr uint8_t kShortPauseByte = 0xFD;
constexpr uint8_t kLongPauseByte = 0xFE;
constexpr uint8_t kSlowReadsByte = 0xFF;
// Bytes from 0xFB up never occur in well-formed UTF-8, so using them as events costs no valid
// text.
constexpr uint8_t kFirstEventByte = kBreakByte;

// Less than the 60 ms of a short pause, so one such pause settles a lone Esc.
constexpr uint32_t kEscTimeoutMs = 50;

// The terminal: its bytes go through the key decoder; its replies are taken
// apart from the keys and dropped, as the real console does.
class FuzzTerminal : public Keyboard {
 public:
  FuzzTerminal(const uint8_t* data, std::size_t size, WholeProgramRun& run)
      : data_(data), size_(size), run_(run), decoder_(kEscTimeoutMs) {}

  KeyEvent NextEvent() override {
    for (;;) {
      if (breakRaised_) {
        breakRaised_ = false;
        return KeyEvent::Break();
      }
      if (decoder_.HasKey()) {
        // Tested before the pop, so the 4097th key ends the run undelivered; breaks are not
        // counted.
        if (run_.keys == kMaxKeys) throw KeysOut{};
        ++run_.keys;
        return decoder_.PopKey();
      }
      if (!ReadMore()) throw KeysOut{};
    }
  }
  bool BreakPending() override { return breakRaised_; }
  void DiscardPending() override { decoder_.DiscardKeys(); }

 private:
  // One read or event; false when there is nothing more to come. Called only
  // while no key is queued, so a reply read now must leave the queue empty.
  bool ReadMore() {
    // The first call past the end still returns true: the silence may turn a held-back Esc into a
    // key, so NextEvent must look again before the end is reported.
    if (at_ >= size_) {
      if (settled_) return false;
      settled_ = true;
      nowMs_ += 1000;
      decoder_.Tick(nowMs_);
      DropReplies();
      return true;
    }
    const uint8_t b = data_[at_];
    if (b < kFirstEventByte) {
      std::size_t end = at_ + 1;
      // 1B 5B 41 FD is one read of three bytes, or three reads of one at the same time once
      // slowReads_ is set.
      if (!slowReads_)
        while (end < size_ && data_[end] < kFirstEventByte) ++end;
      decoder_.Feed(std::string_view(reinterpret_cast<const char*>(data_ + at_), end - at_),
                    nowMs_);
      at_ = end;
      DropReplies();
      return true;
    }
    ++at_;
    switch (b) {
      case kBreakByte:
        breakRaised_ = true;
        break;
      case kReplyByte:
        // k is taken whatever its value, so FC FB is reply 251 % 9 = 8 and not a break; with no
        // byte left it is 0.
        SpliceReply(at_ < size_ ? data_[at_++] : 0);
        break;
      case kShortPauseByte:
        nowMs_ += 60;
        decoder_.Tick(nowMs_);
        DropReplies();
        break;
      case kLongPauseByte:
        nowMs_ += 600;
        decoder_.Tick(nowMs_);
        DropReplies();
        break;
      case kSlowReadsByte:
        slowReads_ = true;
        break;
    }
    return true;
  }

  void SpliceReply(uint8_t choice) {
    const SplicedReply& reply = kSplicedReplies[choice % kReplyCount];
    // Between sequences the reply is whole and alone; in the middle of one it
    // may rightly end it, so only the bounds are checked then.
    const bool between = decoder_.PendingTimeoutMs(nowMs_) == -1;
    decoder_.Feed(reply.bytes, nowMs_);
    ++run_.repliesSpliced;
    std::vector<TerminalReply> replies;
    while (decoder_.HasReply()) replies.push_back(decoder_.PopReply());
    for (const TerminalReply& got : replies) CheckBounds(got);
    if (!between) return;
    if (decoder_.HasKey()) Fail("reply " + std::string(reply.text) + " gave a key");
    if (replies.size() != 1 || static_cast<int>(replies[0].kind) != reply.kind ||
        replies[0].text != reply.text || replies[0].truncated)
      Fail("reply " + std::string(reply.text) + " was not kept as itself");
  }

  // Called after every other feed and tick, so that SpliceReply can expect exactly one reply in
  // the queue.
  void DropReplies() {
    while (decoder_.HasReply()) CheckBounds(decoder_.PopReply());
  }

  void CheckBounds(const TerminalReply& reply) {
    if (reply.text.size() > KeyDecoder::kMaxStringBytes) Fail("reply beyond its bound");
  }

  void Fail(const std::string& fault) {
    if (run_.fault.empty()) run_.fault = fault;
  }

  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  WholeProgramRun& run_;
  KeyDecoder decoder_;
  // Simulated time, moved by pauses and the final silence alone, so a replay does not depend on
  // the machine's speed.
  uint64_t nowMs_ = 1000;
  bool breakRaised_ = false;
  bool slowReads_ = false;
  bool settled_ = false;
};

// The terminal's view: every frame rendered, its bytes held to the renderer's word.
class RenderedView : public ConsoleView {
 public:
  RenderedView(ColourMode mode, WholeProgramRun& run) : renderer_(mode), run_(run) {}

  void Present(const Screen& screen) override {
    if (!run_.fault.empty()) return;
    const std::string bytes = renderer_.Update(screen);
    for (const char c : bytes) {
      // Plain char may be signed: uncast, the UTF-8 byte 0xD0 would be -48 and pass for a control.
      const auto b = static_cast<uint8_t>(c);
      if (b < 0x20 && b != 0x1B && b != 0x07) {
        run_.fault = "frame holds control byte " + std::to_string(b);
        return;
      }
    }
  }

 private:
  ScreenRenderer renderer_;
  WholeProgramRun& run_;
};

// The first input byte picks by remainder: 5 % 3 = 2 is kTrueColour.
constexpr ColourMode kModes[] = {ColourMode::kAnsi16, ColourMode::kIndexed256,
                                 ColourMode::kTrueColour};

// A bad number must carry the same code as its run-time error; the other three ends must carry
// none.
bool FineEnd(const ProgramEnd& end) {
  if (end.exitCode == kExitBadNumber) return end.runtimeError == kExitBadNumber;
  const int fine[] = {kExitEsc, kExitGraphicsError, kExitBreak};
  for (const int code : fine)
    if (end.exitCode == code) return end.runtimeError == 0;
  return false;
}

}  // namespace

WholeProgramRun RunWholeProgram(const uint8_t* data, std::size_t size) {
  WholeProgramRun run;
  if (size == 0) return run;
  FuzzTerminal terminal(data + 1, size - 1, run);
  RenderedView view(kModes[data[0] % std::size(kModes)], run);
  TextConsole console(terminal, &view);
  GraphicsScreen graphics(console, RussianPlatformWords());
  try {
    RunProgram(console, graphics);
    run.fault = "the program returned instead of ending";
  } catch (const KeysOut&) {
  } catch (const ProgramEnd& end) {
    run.exitCode = end.exitCode;
    if (!FineEnd(end) && run.fault.empty())
      run.fault = "ended with exit code " + std::to_string(end.exitCode) + ", run-time error " +
                  std::to_string(end.runtimeError);
  }
  return run;
}
