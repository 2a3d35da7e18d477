// Run by the build over each catalogue: every translation must be shown one
// character a cell and let its box fit the 80 x 25 screen. Names every text
// that does not, with its line and the fault, in one run, and fails, so a
// translation never reaches a screen it would spoil; prints the catalogue's
// counts of translated, fuzzy and untranslated texts.
//   graphroute_catalogue_check FILE.po [NAME]   (NAME: the file's name in the messages)
//   graphroute_catalogue_check --rooms          each text's place and room, in Russian

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/dialogue_texts.h"
#include "dialogue/text_fit.h"
#include "platform/console/box_lines.h"
#include "platform/console/cp866.h"
#include "dialogue/program_texts.h"
#include "platform/files/message_file.h"
#include "platform/files/po_file.h"
#include "platform/files/safe_file.h"

namespace {

// A text as a PO file writes it, on one line.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\n')
      quoted += "\\n";
    else if (c == '"' || c == '\\')
      quoted += std::string("\\") + c;
    else
      quoted += c;
  }
  return quoted + "\"";
}

std::string CodePoint(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// What is wrong with a translation's characters, in words.
std::string CharacterFault(const TranslationFault& fault, std::string_view text) {
  using Kind = TranslationFault::Kind;
  std::string shown;
  if (fault.kind == Kind::kWide || fault.kind == Kind::kNoColumn) {
    std::string utf8;  // the character itself, as it stands in the text
    AppendUtf8(utf8, fault.code);
    if (text.find(utf8) != std::string_view::npos) shown = " '" + utf8 + "'";
  }
  switch (fault.kind) {
    case Kind::kTooLong:
      return "longer than " + std::to_string(kTranslationLimit) + " bytes";
    case Kind::kNotUtf8:
      return "not UTF-8: the byte " + CodePoint(fault.code).replace(0, 2, "0x") + " starts no character";
    case Kind::kControl:
      return "the control character " + CodePoint(fault.code) +
             " cannot be shown; only the line end may stand in a text";
    case Kind::kWide:
      return "the character " + CodePoint(fault.code) + shown +
             " takes two columns and cannot be shown; each cell takes a one-column character";
    case Kind::kNoColumn:
      return "the character " + CodePoint(fault.code) + shown +
             " takes no column of its own (a combining mark, a zero-width or an unassigned "
             "character) and cannot be shown; write the letter precomposed";
    case Kind::kNone:
      break;
  }
  return "";
}

struct Checked {
  const PoEntry* entry;
  TextId id;
};

}  // namespace

int main(int argc, char* argv[]) {
  DialogueTexts texts;
  if (argc == 2 && std::string_view(argv[1]) == "--rooms") {
    for (int id = 0; id < kTextCount; ++id) {
      const auto text = static_cast<TextId>(id);
      std::printf("%s | %s | %d of %d\n", Quoted(kRussianTexts[id]).c_str(),
                  std::string(TextPlace(text)).c_str(), TextWidth(texts, text), TextRoom(texts, text));
    }
    return 0;
  }
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: graphroute_catalogue_check FILE.po [NAME]\n");
    return 2;
  }
  const std::string name = argc == 3 ? argv[2] : argv[1];
  std::string bytes;
  if (ReadWholeFile(argv[1], kMessageFileLimit, bytes) != 0) {
    std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
    return 1;
  }
  std::string parseFault;
  const std::optional<PoFile> file = ParsePoFile(bytes, parseFault);
  if (!file) {
    std::fprintf(stderr, "%s:%s\n", name.c_str(), parseFault.c_str());
    return 1;
  }
  // Every fault, told in the file's order once all are found.
  std::vector<std::pair<int, std::string>> faults;
  const auto report = [&](const Checked& text, const std::string& what) {
    faults.emplace_back(text.entry->line, name + ":" + std::to_string(text.entry->line) + ": " +
                                              Quoted(text.entry->translations.front()) + " (" +
                                              std::string(TextPlace(text.id)) + "): " + what);
  };
  // Each translated text, as the program would take it from the compiled file.
  std::vector<Checked> taken;
  for (const PoEntry& entry : file->entries) {
    if (!entry.Translated() || entry.hasContext || entry.plural) continue;
    for (int id = 0; id < kTextCount; ++id) {
      if (entry.id != kRussianTexts[id]) continue;
      const Checked text{&entry, static_cast<TextId>(id)};
      if (const TranslationFault fault = CheckTranslation(entry.translations.front()))
        report(text, CharacterFault(fault, entry.translations.front()));
      else if (texts.SetTranslation(text.id, entry.translations.front()))
        taken.push_back(text);
    }
  }
  // Every text whose box would not fit, found one at a time and set aside;
  // then each measured with the others set aside, so the columns it must
  // lose are its own.
  std::vector<Checked> tooWide;
  while (const auto blamed = TextTooWide(texts)) {
    if (!texts.IsTranslated(*blamed)) break;
    for (const Checked& text : taken)
      if (text.id == *blamed) tooWide.push_back(text);
    texts.DropTranslation(*blamed);
  }
  for (const Checked& text : tooWide) {
    (void)texts.SetTranslation(text.id, text.entry->translations.front());  // taken above
    const std::string_view shown = texts.Text(text.id);
    const std::optional<char32_t> noGlyph =
        text.id == TextId::kNamesLeftOut ? MissingGlyph(shown) : std::nullopt;
    if (noGlyph) {
      std::string utf8;
      AppendUtf8(utf8, *noGlyph);
      report(text, "the character " + CodePoint(*noGlyph) + " '" + utf8 +
                       "' is not in the picture's font and would show as '?'");
    } else if (text.id != TextId::kHowTo && shown.find('\n') != std::string_view::npos) {
      report(text, "a line end in a text of one line");
    } else if (text.id == TextId::kHowTo && TextLineCount(shown) > HowToLineLimit()) {
      report(text, std::to_string(TextLineCount(shown)) + " lines, more than the box's " +
                       std::to_string(HowToLineLimit()));
    } else {
      const int over = TextWidth(texts, text.id) - TextRoom(texts, text.id);
      report(text, "too wide for its box by " + std::to_string(over) +
                       (over == 1 ? " column" : " columns") + " (at most " +
                       std::to_string(TextRoom(texts, text.id)) + ")");
    }
    texts.DropTranslation(text.id);
  }
  const PoCounts counts = CountEntries(*file);
  std::printf("%s: %d translated, %d fuzzy, %d untranslated\n", name.c_str(), counts.translated,
              counts.fuzzy, counts.untranslated);
  std::stable_sort(faults.begin(), faults.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& fault : faults) std::fprintf(stderr, "%s\n", fault.second.c_str());
  if (!faults.empty())
    std::fprintf(stderr, "%s: %zu %s; see \"Adding a language\" in README.md\n", name.c_str(),
                 faults.size(), faults.size() == 1 ? "fault" : "faults");
  return faults.empty() ? 0 : 1;
}
