#include "platform/console/scripted_keyboard.h"

#include "platform/console/key_names.h"

namespace {

constexpr std::string_view kIdle = "<Idle>";

}  // namespace

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) {
  Append(script);
}

// "<Idle>" never stands inside a key's name ("<lt>" types a "<"), so the script
// is cut at each one and the pieces between are keys.
void ScriptedKeyboard::Append(std::string_view script) {
  for (;;) {
    const std::size_t idle = script.find(kIdle);
    for (const KeyEvent& key : ParseKeys(script.substr(0, idle))) entries_.push_back({key, false});
    if (idle == std::string_view::npos) return;
    entries_.push_back({KeyEvent{}, true});
    script.remove_prefix(idle + kIdle.size());
  }
}

KeyEvent ScriptedKeyboard::NextEvent() {
  while (next_ < entries_.size() && entries_[next_].idle) ++next_;
  if (next_ == entries_.size()) throw ScriptEnd{};
  return entries_[next_++].key;
}

std::optional<KeyEvent> ScriptedKeyboard::NextEventWithin(uint32_t limitMs) {
  ++timedWaits_;
  if (next_ < entries_.size() && !entries_[next_].idle) return entries_[next_++].key;
  if (next_ < entries_.size()) ++next_;
  nowMs_ += limitMs;
  return std::nullopt;
}

// A Ctrl+Break in the script is pressed once every key before it has been taken.
bool ScriptedKeyboard::BreakPending() {
  return next_ < entries_.size() && !entries_[next_].idle &&
         entries_[next_].key.kind == KeyEvent::Kind::kBreak;
}

void ScriptedKeyboard::DiscardPending() {
  next_ = entries_.size();
}
