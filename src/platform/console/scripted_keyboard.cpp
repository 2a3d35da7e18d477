#include "platform/console/scripted_keyboard.h"

#include "platform/console/key_names.h"

namespace {

constexpr std::string_view kIdle = "<Idle>";
constexpr std::string_view kWait = "<Wait ";

}  // namespace

ScriptedKeyboard::ScriptedKeyboard(std::string_view script) {
  Append(script);
}

// "<Idle>" never stands inside a key's name ("<lt>" types a "<"), so the script
// is cut at each one and the pieces between are keys.
void ScriptedKeyboard::AppendKeys(std::string_view script) {
  for (;;) {
    const std::size_t idle = script.find(kIdle);
    for (const KeyEvent& key : ParseKeys(script.substr(0, idle)))
      entries_.push_back({key, false, 0});
    if (idle == std::string_view::npos) return;
    entries_.push_back({KeyEvent{}, true, 0});
    script.remove_prefix(idle + kIdle.size());
  }
}

// "<Wait N>" is cut out the same way: digits, then ">".
void ScriptedKeyboard::Append(std::string_view script) {
  for (;;) {
    const std::size_t wait = script.find(kWait);
    AppendKeys(script.substr(0, wait));
    if (wait == std::string_view::npos) return;
    script.remove_prefix(wait + kWait.size());
    uint64_t ms = 0;
    while (!script.empty() && script.front() >= '0' && script.front() <= '9') {
      ms = ms * 10 + static_cast<uint64_t>(script.front() - '0');
      script.remove_prefix(1);
    }
    if (!script.empty() && script.front() == '>') script.remove_prefix(1);
    if (ms > 0) entries_.push_back({KeyEvent{}, false, ms});
  }
}

bool ScriptedKeyboard::PassWait(uint64_t limitMs) {
  while (next_ < entries_.size() && entries_[next_].waitMs > 0) {
    Entry& wait = entries_[next_];
    if (wait.waitMs > limitMs) {
      nowMs_ += limitMs;
      wait.waitMs -= limitMs;
      return false;
    }
    nowMs_ += wait.waitMs;
    limitMs -= wait.waitMs;
    ++next_;
  }
  return true;
}

KeyEvent ScriptedKeyboard::NextEvent() {
  for (PassWait(UINT64_MAX); next_ < entries_.size() && entries_[next_].idle; PassWait(UINT64_MAX))
    ++next_;
  if (next_ == entries_.size()) throw ScriptEnd{};
  return entries_[next_++].key;
}

std::optional<KeyEvent> ScriptedKeyboard::NextEventWithin(uint32_t limitMs) {
  ++timedWaits_;
  const uint64_t before = nowMs_;
  if (!PassWait(limitMs)) return std::nullopt;
  if (next_ < entries_.size() && !entries_[next_].idle) return entries_[next_++].key;
  if (next_ < entries_.size()) ++next_;
  nowMs_ = before + limitMs;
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
