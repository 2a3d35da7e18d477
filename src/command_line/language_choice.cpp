#include "command_line/language_choice.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "dialogue/dialogue_texts.h"
#include "dialogue/text_fit.h"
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

std::vector<std::string> FindCatalogues(const std::vector<std::string>& languages,
                                        const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  for (const std::string& language : languages) {
    for (const std::string& folder : folders) {
      std::string path = folder;
      path.append("/").append(language).append(kCatalogueName);
      if (!IsFile(path)) continue;
      if (std::find(found.begin(), found.end(), path) == found.end()) found.push_back(path);
      break;
    }
  }
  return found;
}

std::vector<std::string> InstalledLanguages(const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) continue;
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (!IsLanguageName(name) || IsOwnLanguage(name)) continue;
      std::string path = folder;
      path.append("/").append(name).append(kCatalogueName);
      if (IsFile(path)) found.push_back(name);
    }
    closedir(dir);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  found.insert(found.begin(), "ru");
  return found;
}

bool IsLanguageName(std::string_view name) {
  const std::size_t territory = name.find('_');
  const auto part = [](std::string_view letters, bool digits) {
    if (letters.empty() || letters.size() > 8) return false;
    for (char c : letters)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (digits && c >= '0' && c <= '9')))
        return false;
    return true;
  };
  if (territory == std::string_view::npos) return part(name, false);
  return part(name.substr(0, territory), false) && part(name.substr(territory + 1), true);
}

bool IsLocaleName(std::string_view name) {
  const std::size_t end = name.find_first_of(".@");
  if (!IsLanguageName(name.substr(0, end))) return false;
  std::string_view rest = end == std::string_view::npos ? "" : name.substr(end);
  // ".UTF-8", "@latin", ".UTF-8@euro": letters, digits, and in a set '-' and '_'.
  const auto plain = [](std::string_view part, bool marks) {
    if (part.empty() || part.size() > 32) return false;
    for (char c : part)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            (marks && (c == '-' || c == '_'))))
        return false;
    return true;
  };
  if (rest.starts_with('.')) {
    const std::size_t setEnd = rest.find('@');
    if (!plain(rest.substr(1, setEnd == std::string_view::npos ? setEnd : setEnd - 1), true))
      return false;
    rest = setEnd == std::string_view::npos ? "" : rest.substr(setEnd);
  }
  return rest.empty() || (rest.starts_with('@') && plain(rest.substr(1), false));
}

bool LoadCatalogues(const std::vector<std::string>& paths, DialogueTexts& texts) {
  texts.DropAllTranslations();
  std::vector<MessageFile> files;
  for (const std::string& path : paths) {
    MessageFile file;
    if (file.Read(path)) files.push_back(std::move(file));
  }
  if (files.empty()) return false;
  // Each text from the next catalogue on, from `from` (its own in each text)
  // onwards, that has it and can show it; Russian past the last.
  std::size_t from[kTextCount] = {};
  const auto takeNext = [&](int id) {
    texts.DropTranslation(id);
    for (; from[id] < files.size(); ++from[id]) {
      const auto translation = files[from[id]].Find(texts.Russian(id));
      if (translation && texts.SetTranslation(id, *translation)) return;
    }
  };
  for (int id = 0; id < kTextCount; ++id) takeNext(id);
  // A text whose box would not fit gives way to the next catalogue's.
  while (const auto tooWide = TextTooWide(texts)) {
    if (!texts.IsTranslated(*tooWide)) break;
    const int id = static_cast<int>(*tooWide);
    ++from[id];
    takeNext(id);
  }
  return true;
}

std::string InstalledLanguageList(EnvironmentLookup lookup) {
  std::string list;
  for (const std::string& language : InstalledLanguages(LocaleFolders(lookup)))
    list.append(list.empty() ? "" : " ").append(language);
  return list;
}

std::optional<int> ChooseLanguage(const char* option, EnvironmentLookup lookup,
                                  DialogueTexts& texts) {
  texts.DropAllTranslations();
  if (option != nullptr && !IsLocaleName(option)) {
    std::fprintf(stderr, "graphroute: '%s' is not a language name, such as ru, de or de_DE.UTF-8\n",
                 CleanOutsideText(option).c_str());
    return 2;
  }
  const std::vector<std::string> wanted = WantedLanguages(option, lookup);
  if (wanted.empty()) return std::nullopt;
  if (LoadCatalogues(FindCatalogues(wanted, LocaleFolders(lookup)), texts)) return std::nullopt;
  if (option == nullptr) return std::nullopt;  // as gettext: the program's own texts
  std::fprintf(stderr, "graphroute: no messages in language '%s' were found; try --language ru\n",
               CleanOutsideText(option).c_str());
  return 2;
}
