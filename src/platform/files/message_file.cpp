#include "platform/files/message_file.h"

#include <cstdint>

#include "platform/files/safe_file.h"

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderWords = 5;  // magic, revision, count, originals, translations

uint32_t Swap(uint32_t w) {
  return (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
}

// The charset the header's Content-Type names, lower case; "" when none.
std::string HeaderCharset(std::string_view header) {
  constexpr std::string_view kKey = "charset=";
  const std::size_t at = header.find(kKey);
  if (at == std::string_view::npos) return "";
  std::string charset;
  for (std::size_t i = at + kKey.size();
       i < header.size() && header[i] != '\n' && header[i] != ' ' && header[i] != ';'; ++i)
    charset += static_cast<char>(header[i] >= 'A' && header[i] <= 'Z' ? header[i] + 32 : header[i]);
  return charset;
}

}  // namespace

uint32_t MessageFile::Word(std::size_t offset) const {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i)
    w |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + i])) << (8 * i);
  return swapped_ ? Swap(w) : w;
}

std::optional<std::string_view> MessageFile::String(std::size_t table, std::size_t index) const {
  const std::size_t entry = table + 8 * index;
  const std::size_t length = Word(entry);
  const std::size_t offset = Word(entry + 4);
  // The string and the NUL after it lie inside the file.
  if (offset > bytes_.size() || length >= bytes_.size() - offset || bytes_[offset + length] != '\0')
    return std::nullopt;
  return std::string_view(bytes_).substr(offset, length);
}

bool MessageFile::Parse(std::string bytes) {
  bytes_ = std::move(bytes);
  count_ = 0;
  if (bytes_.size() < 4 * kHeaderWords) return false;
  swapped_ = false;
  const uint32_t magic = Word(0);
  if (magic != kMagic && magic != kSwappedMagic) return false;
  swapped_ = magic == kSwappedMagic;
  if ((Word(4) >> 16) > 1) return false;  // a major revision this reader does not know
  const std::size_t count = Word(8);
  originals_ = Word(12);
  translations_ = Word(16);
  // Both tables inside the file, whole.
  const std::size_t size = bytes_.size();
  if (count > size / 16 || originals_ > size - 8 * count || translations_ > size - 8 * count)
    return false;
  count_ = count;
  for (std::size_t i = 0; i < count_; ++i) {
    if (!String(originals_, i) || !String(translations_, i)) {
      count_ = 0;
      return false;
    }
  }
  // The header is the translation of the empty original.
  for (std::size_t i = 0; i < count_; ++i) {
    if (!String(originals_, i)->empty()) continue;
    const std::string charset = HeaderCharset(*String(translations_, i));
    if (!charset.empty() && charset != "utf-8" && charset != "ascii" && charset != "us-ascii") {
      count_ = 0;
      return false;
    }
  }
  return true;
}

bool MessageFile::Read(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, kMessageFileLimit, bytes) != 0) {
    Parse("");
    return false;
  }
  return Parse(std::move(bytes));
}

// The originals are sorted, but a damaged file need not be: a plain pass over
// the few hundred texts a catalogue of this program holds is quick and sure.
std::optional<std::string_view> MessageFile::Find(std::string_view original) const {
  if (original.empty()) return std::nullopt;
  for (std::size_t i = 0; i < count_; ++i) {
    const std::string_view key = *String(originals_, i);
    if (key != original) continue;
    // A plural entry's key holds its forms parted by a NUL and a context
    // entry's an EOT, so neither ever equals one of the program's texts.
    const std::string_view translation = *String(translations_, i);
    if (translation.empty()) return std::nullopt;
    return translation;
  }
  return std::nullopt;
}
