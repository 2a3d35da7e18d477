#include "command_line/language_choice.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "dialogue/text_fit.h"
#include "platform/console/message_catalogue.h"
#include "platform/console/outside_text.h"
#include "platform/files/message_file.h"

namespace {

constexpr std::string_view kCatalogueName = "/LC_MESSAGES/graphroute.mo";

// Whether `name` means the program's own language, which needs no catalogue.
bool IsOwnLanguage(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.") || name.starts_with("ru");
}

// "en_GB.UTF-8@euro" gives "en_GB", then "en".
void AddForms(std::string_view name, std::vector<std::string>& out) {
  name = name.substr(0, name.find_first_of(".@"));
  if (!IsLanguageName(name)) return;  // never a path of its own
  out.emplace_back(name);
  const std::size_t territory = name.find('_');
  if (territory != std::string_view::npos) out.emplace_back(name.substr(0, territory));
}

const char* Set(EnvironmentLookup lookup, const char* name) {
  const char* value = lookup(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool IsFile(const std::string& path) {
  return access(path.c_str(), R_OK) == 0;
}

// The folder that holds the running program, from /proc; "" when unknown.
std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string_view whole(path, static_cast<std::size_t>(length));
  const std::size_t slash = whole.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(whole.substr(0, slash));
}

}  // namespace

std::vector<std::string> WantedLanguages(const char* option, EnvironmentLookup lookup) {
  std::vector<std::string> wanted;
  if (option != nullptr) {
    if (!IsOwnLanguage(option)) AddForms(option, wanted);
    return wanted;
  }
  if (const char* list = Set(lookup, "LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::string_view entry = rest.substr(0, rest.find(':'));
      rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
      if (entry.empty()) continue;
      if (IsOwnLanguage(entry)) break;  // Russian is wanted before the rest
      AddForms(entry, wanted);
    }
    return wanted;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = Set(lookup, name)) {
      if (!IsOwnLanguage(value)) AddForms(value, wanted);
      return wanted;
    }
  }
  return wanted;
}

std::vector<std::string> LocaleFolders(EnvironmentLookup lookup) {
  if (const char* folder = Set(lookup, "GRAPHROUTE_LOCALEDIR")) return {folder};
  std::vector<std::string> folders;
  const std::string program = ProgramFolder();
  if (!program.empty()) {
    folders.push_back(program + "/locale");
    folders.push_back(program + "/../share/locale");
  }
  folders.emplace_back(GRAPHROUTE_LOCALEDIR);
  return folders;
}

std::string FindCatalogue(const std::vector<std::string>& languages,
                          const std::vector<std::string>& folders) {
  for (const std::string& language : languages) {
    for (const std::string& folder : folders) {
      std::string path = folder;
      path.append("/").append(language).append(kCatalogueName);
      if (IsFile(path)) return path;
    }
  }
  return "";
}

bool IsLanguageName(std::string_view name) {
  const std::size_t territory = name.find('_');
  const auto letters = [](std::string_view part) {
    if (part.empty() || part.size() > 8) return false;
    for (char c : part)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
  };
  if (territory == std::string_view::npos) return letters(name);
  return letters(name.substr(0, territory)) && letters(name.substr(territory + 1));
}

bool LoadCatalogue(const std::string& path) {
  DropAllTranslations();
  MessageFile file;
  if (!file.Read(path)) return false;
  for (int id = 0; id < kTextCount; ++id) {
    const auto text = static_cast<TextId>(id);
    if (const auto translation = file.Find(kRussianTexts[id])) SetTranslation(text, *translation);
  }
  while (const auto tooWide = TextTooWide()) {
    if (!IsTranslated(*tooWide)) break;
    DropTranslation(*tooWide);
  }
  return true;
}

std::optional<int> ChooseLanguage(const char* option, EnvironmentLookup lookup) {
  DropAllTranslations();
  if (option != nullptr && !IsLanguageName(option)) {
    std::fprintf(stderr, "graphroute: '%s' is not a language name, such as ru or en\n",
                 CleanOutsideText(option).c_str());
    return 2;
  }
  const std::vector<std::string> wanted = WantedLanguages(option, lookup);
  if (wanted.empty()) return std::nullopt;
  const std::string path = FindCatalogue(wanted, LocaleFolders(lookup));
  if (!path.empty() && LoadCatalogue(path)) return std::nullopt;
  if (option == nullptr) return std::nullopt;  // as gettext: the program's own texts
  std::fprintf(stderr, "graphroute: no messages in language '%s' were found; try --language ru\n",
               CleanOutsideText(option).c_str());
  return 2;
}
