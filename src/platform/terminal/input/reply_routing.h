#pragma once
// Which finished sequences are the terminal's replies rather than keys, and of
// what kind: the mapping half of the key decoder, apart from its byte parser.
// Each takes the sequence's body (the bytes after ESC [ for a CSI, the payload
// of a string) and says nothing about keys.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/input/terminal_reply.h"

enum class StringKind : uint8_t { kDcs, kOsc, kApc, kPm, kSos };

// A CSI that answers a question: private-marker reports (device attributes and
// the like), window reports (final t) and mode reports ($y).
std::optional<TerminalReply::Kind> CsiReplyKind(std::string_view body);

// A CSI that is neither key nor reply and is dropped: focus reports, paste
// markers and mouse reports, which we never asked for.
bool IsUnwantedReport(std::string_view body);

// A string that answers a question: DCS (XTVERSION, DECRQSS, XTGETTCAP), the
// kitty graphics protocol's APC G, and OSC. PM and SOS never are.
std::optional<TerminalReply::Kind> StringReplyKind(StringKind kind, std::string_view payload);
