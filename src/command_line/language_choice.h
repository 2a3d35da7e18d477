#pragma once
// The language the dialogue speaks, chosen as gettext chooses: --language,
// else LANGUAGE (a colon-separated list, most wanted first), else the first
// of LC_ALL, LC_MESSAGES and LANG that is set. A language is taken when a
// catalogue for it is found; Russian, the program's own, needs none, and "C",
// "POSIX", nothing set or no catalogue for any wanted language all give
// Russian.
//
// Catalogues are LANG/LC_MESSAGES/graphroute.mo under the first locale folder
// that holds one: GRAPHROUTE_LOCALEDIR alone when set; else the folder
// "locale" beside the program (a build tree), "../share/locale" from it (an
// installed prefix), and the locale folder the build was configured for.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using EnvironmentLookup = const char* (*)(const char* name);

// The process's own environment.
inline const char* ProcessEnvironment(const char* name) {
  return std::getenv(name);
}

// The language names to look for, each followed by its plainer forms
// ("en_GB.UTF-8" gives "en_GB", "en"); empty for Russian.
std::vector<std::string> WantedLanguages(const char* option, EnvironmentLookup lookup);

std::vector<std::string> LocaleFolders(EnvironmentLookup lookup);

// The catalogue file of the first wanted language found; "" for Russian.
std::string FindCatalogue(const std::vector<std::string>& languages,
                          const std::vector<std::string>& folders);

// Whether `name` is a name --language takes: letters, then "_" and
// letters (ru, en, pt_BR).
bool IsLanguageName(std::string_view name);

// Takes the catalogue at `path` for every text it has, leaving Russian the
// texts it lacks or that would not fit the screen; false when the file is
// not a usable catalogue.
bool LoadCatalogue(const std::string& path);

// Chooses the language and loads its catalogue. Exit code 2 and one line on
// standard error when --language names a language without a catalogue; none
// otherwise (Russian, whatever the environment asks, when nothing is found).
std::optional<int> ChooseLanguage(const char* option, EnvironmentLookup lookup);
