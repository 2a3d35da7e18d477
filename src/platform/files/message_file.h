#pragma once
// A compiled GNU gettext message catalogue (a .mo file), read without the C
// library's gettext: the program looks up its own few texts, keeps its
// Russian where a text is missing, and needs nothing else of it.
//
// The file: a magic number (0x950412de, in either byte order), a revision
// (major 0 or 1), the number of texts, and the offsets of two tables of
// (length, offset) pairs, originals and translations; each string is followed
// by a NUL. Texts with a context or plural forms never match one of the
// program's texts, whose originals hold neither a NUL nor an EOT, so they are
// passed over; the header (the empty original) must name UTF-8, or ASCII, as
// its charset.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class MessageFile {
 public:
  // Takes the file's bytes; false, and nothing found later, when they are not
  // a catalogue this reader can use.
  bool Parse(std::string bytes);

  // Reads and parses the file at `path`: false when absent, unreadable or not
  // usable.
  bool Read(const std::string& path);

  // The translation of `original`; none when the catalogue lacks it or gives
  // it an empty translation.
  std::optional<std::string_view> Find(std::string_view original) const;

 private:
  std::optional<std::string_view> String(std::size_t table, std::size_t index) const;
  uint32_t Word(std::size_t offset) const;

  std::string bytes_;
  bool swapped_ = false;
  std::size_t count_ = 0;
  std::size_t originals_ = 0;
  std::size_t translations_ = 0;
};

// The most a catalogue file may hold; a larger one is not read.
inline constexpr std::size_t kMessageFileLimit = 1 << 20;
