// Run by the build over each compiled catalogue: every translation must be
// shown in code page 866 and let its box fit the 80 x 25 screen. Names each
// text that does not, and fails, so a translation never reaches a screen it
// would spoil.
//   graphroute_catalogue_check FILE.mo NAME   (NAME: the .po, for the messages)

#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue/text_fit.h"
#include "platform/console/message_catalogue.h"
#include "platform/console/program_texts.h"
#include "platform/files/message_file.h"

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

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: graphroute_catalogue_check FILE.mo NAME\n");
    return 2;
  }
  const char* name = argv[2];
  MessageFile file;
  if (!file.Read(argv[1])) {
    std::fprintf(stderr, "%s: not a UTF-8 message catalogue\n", name);
    return 1;
  }
  int faults = 0;
  for (int id = 0; id < kTextCount; ++id) {
    const auto translation = file.Find(kRussianTexts[id]);
    if (!translation || SetTranslation(static_cast<TextId>(id), *translation)) continue;
    std::fprintf(stderr,
                 "%s: the translation %s of %s is longer than %zu bytes or has a character "
                 "code page 866 lacks\n",
                 name, Quoted(*translation).c_str(), Quoted(kRussianTexts[id]).c_str(),
                 kTranslationLimit);
    ++faults;
  }
  while (const auto tooWide = TextTooWide()) {
    if (!IsTranslated(*tooWide)) break;
    const int id = static_cast<int>(*tooWide);
    std::fprintf(stderr, "%s: the translation %s of %s does not fit the 80 x 25 screen\n", name,
                 Quoted(NoticeText(*tooWide)).c_str(), Quoted(kRussianTexts[id]).c_str());
    DropTranslation(*tooWide);
    ++faults;
  }
  return faults == 0 ? 0 : 1;
}
