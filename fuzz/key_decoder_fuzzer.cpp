// Feeds fuzzer-made reads to two decoders: one gets each read whole, the other
// gets it cut at fuzzer-chosen points with the same time. Both must give the
// same keys and replies, within their bounds, and nothing may be left waiting
// once the timeout has run out.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/input/key_decoder.h"

namespace {

// Unlike assert, abort still works with NDEBUG defined, and libFuzzer reports it as a crash.
void Check(bool condition) {
  if (!condition) std::abort();
}

struct Output {
  std::vector<KeyEvent> keys;
  std::vector<TerminalReply> replies;
};

// Called after every step, so the capacity checks apply to what one step left queued, while out
// gathers the whole run.
void Drain(KeyDecoder& decoder, Output& out) {
  int keys = 0;
  while (decoder.HasKey()) {
    out.keys.push_back(decoder.PopKey());
    ++keys;
  }
  Check(keys <= KeyDecoder::kKeyCapacity);
  int replies = 0;
  while (decoder.HasReply()) {
    out.replies.push_back(decoder.PopReply());
    Check(out.replies.back().text.size() <= KeyDecoder::kMaxStringBytes);
    ++replies;
  }
  Check(replies <= KeyDecoder::kReplyCapacity);
}

bool SameReplies(const std::vector<TerminalReply>& a, const std::vector<TerminalReply>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].truncated != b[i].truncated)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint32_t escTimeoutMs = input.ConsumeIntegralInRange<uint32_t>(0, 200);
  KeyDecoder whole(escTimeoutMs);
  KeyDecoder split(escTimeoutMs);
  Output wholeOut, splitOut;
  // PendingTimeoutMs gives -1 when nothing waits, so the limit is widened to a signed type before
  // the comparison.
  const int64_t longestWait = std::max<uint32_t>(escTimeoutMs, KeyDecoder::kReplyTimeoutMs);
  uint64_t now = 0;

  while (input.remaining_bytes() > 0) {
    now += input.ConsumeIntegralInRange<uint32_t>(0, 700);
    if (input.ConsumeBool()) {
      whole.Tick(now);
      split.Tick(now);
    } else {
      const std::string read = input.ConsumeRandomLengthString(512);
      whole.Feed(read, now);
      // The loop below makes no call for an empty read, yet both decoders must see the same reads.
      if (read.empty()) split.Feed(read, now);
      std::size_t at = 0;
      while (at < read.size()) {
        // Once the fuzz data is used up this returns its minimum, 1, so the rest of the read goes
        // in byte by byte and the loop still ends.
        const std::size_t piece = input.ConsumeIntegralInRange<std::size_t>(1, read.size() - at);
        split.Feed(std::string_view(read).substr(at, piece), now);
        at += piece;
      }
    }
    const int64_t wait = whole.PendingTimeoutMs(now);
    Check(wait == split.PendingTimeoutMs(now));
    Check(wait >= -1 && wait <= longestWait);
    Drain(whole, wholeOut);
    Drain(split, splitOut);
  }

  // Must exceed both timeouts, or the check below would fail on a sequence rightly still waiting.
  now += 1000;
  whole.Tick(now);
  split.Tick(now);
  Check(whole.PendingTimeoutMs(now) == -1 && split.PendingTimeoutMs(now) == -1);
  Drain(whole, wholeOut);
  Drain(split, splitOut);
  // Order counts here, but not the step in which a key or reply came out.
  Check(wholeOut.keys == splitOut.keys);
  Check(SameReplies(wholeOut.replies, splitOut.replies));
  return 0;
}
