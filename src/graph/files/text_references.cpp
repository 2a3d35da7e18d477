#include "graph/files/text_references.h"

#include <cstdint>

namespace {

struct NamedReference {
  std::string_view name;
  char character;
};

constexpr NamedReference kNamed[] = {{"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}};

void AppendUtf8(uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The reference `body` (between '&' and ';'), or false.
bool Resolve(std::string_view body, std::string& out) {
  if (body.starts_with('#')) {
    body.remove_prefix(1);
    const int base = body.starts_with('x') ? 16 : 10;
    if (base == 16) body.remove_prefix(1);
    if (body.empty()) return false;
    uint32_t code = 0;
    for (const char c : body) {
      const int digit = DigitValue(c, base);
      if (digit < 0) return false;
      code = code * base + static_cast<uint32_t>(digit);
      if (code > 0x10FFFF) return false;
    }
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
    AppendUtf8(code, out);
    return true;
  }
  for (const NamedReference& named : kNamed) {
    if (body != named.name) continue;
    out += named.character;
    return true;
  }
  return false;
}

}  // namespace

bool ResolveCharacterReferences(std::string_view text, std::string& resolved) {
  resolved.clear();
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != '&') {
      resolved += text[at++];
      continue;
    }
    // Only what has a reference's shape is one; a lone '&' is itself.
    std::size_t end = at + 1;
    if (end < text.size() && text[end] == '#') ++end;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    if (end == text.size() || text[end] != ';' || end == at + 1) {
      resolved += text[at++];
      continue;
    }
    if (!Resolve(text.substr(at + 1, end - at - 1), resolved)) return false;
    at = end + 1;
  }
  return true;
}
