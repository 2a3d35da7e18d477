#pragma once
// The whole program under a fuzzed terminal: the input is what the terminal
// sends, decoded by the real key decoder, with time passing and terminal
// replies spliced in. Shared by the fuzz target and the tests that replay the
// inputs it found.
//
// Input: the first byte chooses the colour mode of the screen renderer that
// stands in for the terminal's view. After it, bytes below 0xFB are terminal
// bytes (a run of them is one read), and the rest are events:
//   0xFB      Ctrl+Break (the signal: it overtakes keys still queued)
//   0xFC k    the reply k % kReplyCount of the table below, read whole
//   0xFD      60 ms of silence (a lone Esc settles)
//   0xFE      600 ms of silence (a cut-off reply is given up)
//   0xFF      the terminal's bytes are read one by one from here on
// At most kMaxKeys keys are handed to the program; then, or when the input is
// used up and a last second of silence has settled the decoder, the run stops.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kMaxKeys = 4096;

// Replies terminals send to queries, none of which may ever become a key.
struct SplicedReply {
  std::string_view bytes;
  int kind;               // TerminalReply::Kind as a number
  std::string_view text;  // what the decoder keeps of it
};
extern const SplicedReply kSplicedReplies[];
extern const int kReplyCount;

struct WholeProgramRun {
  int exitCode = -1;  // -1: the keys ran out
  int keys = 0;       // keys the program took
  int repliesSpliced = 0;
  std::string fault;  // the first check that failed, "" when all held
};

WholeProgramRun RunWholeProgram(const uint8_t* data, std::size_t size);
