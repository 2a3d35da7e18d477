#pragma once
// A GNU gettext PO file as a translator writes it, read for the build's check
// of a catalogue: each entry with the line its translation stands on, so a
// fault names `po/de.po:LINE`, and whether it is fuzzy or untranslated.
// Obsolete entries (#~) are passed over; the header (the empty msgid) is kept
// apart from the texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PoEntry {
  std::string context;  // msgctxt, when hasContext
  bool hasContext = false;
  std::string id;                         // msgid, unescaped
  std::string idPlural;                   // msgid_plural, when plural
  std::vector<std::string> translations;  // msgstr, or msgstr[0], msgstr[1]...
  bool plural = false;
  bool fuzzy = false;         // "#, fuzzy"
  int line = 0;               // where its msgstr stands, from 1
  bool Translated() const;    // not fuzzy, and every msgstr not empty
  bool Untranslated() const;  // not fuzzy, and some msgstr empty
};

struct PoFile {
  std::vector<PoEntry> entries;  // the texts, in the file's order; no header
  std::optional<PoEntry> header;
};

// The file's entries; a fault (a line no PO file holds, a string not closed)
// in `fault` as "LINE: what", and nothing read.
std::optional<PoFile> ParsePoFile(std::string_view text, std::string& fault);

// The PO file's counts as msgfmt --statistics gives them.
struct PoCounts {
  int translated = 0;
  int fuzzy = 0;
  int untranslated = 0;
};
PoCounts CountEntries(const PoFile& file);
