#include "platform/files/po_file.h"

#include <algorithm>
#include <string>

namespace {

// The string between the quotes of a PO line's "..." with its escapes undone;
// false when it is not one such string.
bool Unquote(std::string_view line, std::string& out) {
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line[start] != '"') return false;
  std::size_t end = line.find_last_not_of(" \t\r");
  if (end == start || line[end] != '"') return false;
  for (std::size_t i = start + 1; i < end; ++i) {
    char c = line[i];
    if (c == '"') return false;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= end) return false;
    static constexpr std::string_view kFrom = "ntr\"\\abfv";
    static constexpr std::string_view kTo = "\n\t\r\"\\\a\b\f\v";
    const std::size_t known = kFrom.find(line[i]);
    if (known != std::string_view::npos) {
      out += kTo[known];
    } else if (line[i] >= '0' && line[i] <= '7') {
      int value = 0;
      for (int n = 0; n < 3 && i < end && line[i] >= '0' && line[i] <= '7'; ++n, ++i)
        value = value * 8 + (line[i] - '0');
      --i;
      out += static_cast<char>(value);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool PoEntry::Translated() const {
  return !fuzzy && !translations.empty() &&
         std::none_of(translations.begin(), translations.end(),
                      [](const std::string& t) { return t.empty(); });
}

bool PoEntry::Untranslated() const {
  return !fuzzy && !Translated();
}

std::optional<PoFile> ParsePoFile(std::string_view text, std::string& fault) {
  PoFile file;
  PoEntry entry;
  bool started = false;         // a keyword of the entry has been read
  bool sawId = false;           // its msgid has been read
  bool pendingFuzzy = false;    // "#, fuzzy" before the next entry
  std::string* open = nullptr;  // the string continuation lines add to
  const auto finish = [&] {
    if (started) {
      if (entry.id.empty() && !entry.hasContext)
        file.header = entry;
      else
        file.entries.push_back(entry);
    }
    entry = PoEntry{};
    started = sawId = false;
    open = nullptr;
  };
  const auto start = [&] {
    started = true;
    entry.fuzzy = pendingFuzzy;
    pendingFuzzy = false;
  };
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    const auto failed = [&](const char* what) {
      fault = std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    if (line.empty() || line.find_first_not_of(" \t") == std::string_view::npos) {
      open = nullptr;
      continue;
    }
    if (line.starts_with("#~")) continue;  // obsolete
    if (line.starts_with('#')) {
      if (!entry.translations.empty()) finish();  // comments come before their entry
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
        pendingFuzzy = true;
      continue;
    }
    if (line.starts_with('"')) {
      if (open == nullptr) return failed("a string with no keyword before it");
      if (!Unquote(line, *open)) return failed("a string not closed, or a bad escape");
      continue;
    }
    const std::size_t space = line.find_first_of(" \t\"");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
    if (keyword == "msgctxt") {
      finish();
      start();
      entry.hasContext = true;
      open = &entry.context;
    } else if (keyword == "msgid") {
      if (sawId) finish();
      if (!started) start();
      sawId = true;
      open = &entry.id;
    } else if (keyword == "msgid_plural" && sawId) {
      entry.plural = true;
      open = &entry.idPlural;
    } else if ((keyword == "msgstr" || keyword.starts_with("msgstr[")) && sawId) {
      if (entry.translations.empty()) entry.line = number;
      entry.translations.emplace_back();
      open = &entry.translations.back();
    } else {
      return failed("a line no PO file holds");
    }
    if (!Unquote(rest, *open)) return failed("a string not closed, or a bad escape");
  }
  finish();
  return file;
}

PoCounts CountEntries(const PoFile& file) {
  PoCounts counts;
  for (const PoEntry& entry : file.entries) {
    if (entry.fuzzy)
      ++counts.fuzzy;
    else if (entry.Translated())
      ++counts.translated;
    else
      ++counts.untranslated;
  }
  return counts;
}
