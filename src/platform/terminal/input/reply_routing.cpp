/*
 * Sorts finished CSI and string sequences for the key decoder by their first and last bytes,
 * without parsing parameters. An empty optional means the bytes are no reply, and the decoder then
 * queues none.
 */
#include "platform/terminal/input/reply_routing.h"

namespace {

bool IsPrivateMarker(char b) {
  return b >= '<' && b <= '?';
}

}  // namespace

std::optional<TerminalReply::Kind> CsiReplyKind(std::string_view body) {
  if (body.empty()) return std::nullopt;
  // '<' opens an SGR mouse report, not a reply.
  if (IsPrivateMarker(body[0]) && body[0] != '<')
    return body.back() == 'c' ? TerminalReply::Kind::kDeviceAttributes
                              : TerminalReply::Kind::kOther;
  if (body.back() == 't') return TerminalReply::Kind::kWindowReport;
  // "4;1$y" is matched here; "?25;1$y" has already returned kOther above because of its marker.
  if (body.size() >= 2 && body.back() == 'y' && body[body.size() - 2] == '$')
    return TerminalReply::Kind::kOther;
  return std::nullopt;
}

bool IsUnwantedReport(std::string_view body) {
  // Only the paste brackets "200~" and "201~" match, so the text between them still reaches the
  // decoder as keys.
  return body == "I" || body == "O" || body == "200~" || body == "201~" ||
         (!body.empty() && body[0] == '<');
}

std::optional<TerminalReply::Kind> StringReplyKind(StringKind kind, std::string_view payload) {
  switch (kind) {
    case StringKind::kDcs:
      // The prefix is tested but not removed: the payload the decoder queues still starts with
      // ">|".
      return payload.starts_with(">|") ? TerminalReply::Kind::kVersion
                                       : TerminalReply::Kind::kOther;
    case StringKind::kApc:
      if (payload.starts_with("G")) return TerminalReply::Kind::kImageAck;
      return std::nullopt;
    case StringKind::kOsc:
      return TerminalReply::Kind::kOther;
    case StringKind::kPm:
    case StringKind::kSos:
      return std::nullopt;
  }
  return std::nullopt;
}
