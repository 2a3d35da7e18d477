/*
 * Parses JSON by recursive descent over a string_view, with one position, at_, that only moves
 * forward. Read looks at the next character to choose the kind and calls itself for members and
 * items, so nesting is limited by the stack. A false from any step passes straight up, and
 * ParseJson then drops the partly filled value.
 */
#include "support/json_value.h"

namespace {

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool ReadDocument(JsonValue& value) {
    if (!Read(value)) return false;
    SkipBlanks();
    // Requires the whole text to be used: "1 " passes, "1 2" does not.
    return at_ == text_.size();
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
      ++at_;
  }
  // Moves at_ only on a match, so callers can try one word after another. At the end of the text
  // substr gives an empty view, which matches no word.
  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool ReadString(std::string& out) {
    if (!Literal("\"")) return false;
    while (at_ < text_.size() && text_[at_] != '"') {
      // Refuses any backslash instead of decoding it, and raw control characters such as a
      // newline.
      if (text_[at_] == '\\' || static_cast<unsigned char>(text_[at_]) < 0x20) return false;
      out += text_[at_++];
    }
    return Literal("\"");
  }
  bool ReadNumber(int64_t& out) {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    // Refuses a number without digits, such as "-", and leading zeros: "01" has two digits
    // starting with 0, while "0" and "-0" pass.
    if (at_ == digits || (text_[digits] == '0' && at_ - digits > 1)) return false;
    out = std::stoll(std::string(text_.substr(start, at_ - start)));
    return true;
  }
  bool Read(JsonValue& value) {
    SkipBlanks();
    if (at_ == text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') {
      value.kind = JsonValue::Kind::kObject;
      ++at_;
      SkipBlanks();
      // The empty object is accepted only here. After a comma the loop insists on another key, so
      // {"a":1,} fails.
      if (Literal("}")) return true;
      for (;;) {
        SkipBlanks();
        std::pair<std::string, JsonValue> member;
        if (!ReadString(member.first)) return false;
        SkipBlanks();
        if (!Literal(":") || !Read(member.second)) return false;
        value.members.push_back(std::move(member));
        SkipBlanks();
        if (Literal("}")) return true;
        if (!Literal(",")) return false;
      }
    }
    if (c == '[') {
      value.kind = JsonValue::Kind::kArray;
      ++at_;
      SkipBlanks();
      if (Literal("]")) return true;
      for (;;) {
        JsonValue item;
        // After a comma a value must follow: in "[1,]" the ']' reaches ReadNumber, which finds no
        // digit.
        if (!Read(item)) return false;
        value.items.push_back(std::move(item));
        SkipBlanks();
        if (Literal("]")) return true;
        if (!Literal(",")) return false;
      }
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::kString;
      return ReadString(value.text);
    }
    if (Literal("true") || Literal("false")) {
      value.kind = JsonValue::Kind::kBool;
      // at_ is already past the word, so the last two letters decide: "ue" is true, "se" is false.
      value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
      return true;
    }
    // kind starts as kNull, so nothing needs setting.
    if (Literal("null")) return true;
    value.kind = JsonValue::Kind::kNumber;
    return ReadNumber(value.number);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Member(std::string_view key) const {
  // If a key occurs twice, the first one is returned.
  for (const auto& member : members)
    if (member.first == key) return &member.second;
  return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
  JsonValue value;
  JsonReader reader(text);
  if (!reader.ReadDocument(value)) return std::nullopt;
  return value;
}
