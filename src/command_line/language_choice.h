#pragma once
// The language the dialogue speaks, chosen as gettext chooses: --language,
// else LANGUAGE (a colon-separated list, most wanted first), else the first
// of LC_ALL, LC_MESSAGES and LANG that is set. Each text comes from the first
// wanted language whose catalogue has it (and lets it fit the screen), else
// it stays Russian: with LANGUAGE=de:en a text German lacks is English.
// Russian, the program's own, needs no catalogue; "C", "POSIX", nothing set
// or no catalogue for any wanted language all give Russian.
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

class DialogueTexts;

using EnvironmentLookup = const char* (*)(const char* name);

// The process's own environment.
inline const char* ProcessEnvironment(const char* name) {
  return std::getenv(name);
}

// The language names to look for, each followed by its plainer forms
// ("en_GB.UTF-8" gives "en_GB", "en"); empty for Russian.
std::vector<std::string> WantedLanguages(const char* option, EnvironmentLookup lookup);

std::vector<std::string> LocaleFolders(EnvironmentLookup lookup);

// The catalogue files of the wanted languages that are found, most wanted
// first, each file once.
std::vector<std::string> FindCatalogues(const std::vector<std::string>& languages,
                                        const std::vector<std::string>& folders);

// The languages the folders hold a catalogue for, sorted, Russian (which
// needs none) first.
std::vector<std::string> InstalledLanguages(const std::vector<std::string>& folders);

// The same as one line, for --help and the messages: "ru de en".
std::string InstalledLanguageList(EnvironmentLookup lookup);

// Whether `name` is a language name a catalogue may have: letters, then "_"
// and letters or digits (ru, en, pt_BR, es_419).
bool IsLanguageName(std::string_view name);

// Whether --language takes `name`: a language name as LANG gives it, with
// its character set and modifier (de, de_DE, de_DE.UTF-8, sr_RS@latin).
bool IsLocaleName(std::string_view name);

// Takes into `texts` each text from the first of the catalogues at `paths`
// that has it and lets it fit the screen, leaving Russian the texts none has;
// false when no file is a usable catalogue.
bool LoadCatalogues(const std::vector<std::string>& paths, DialogueTexts& texts);
inline bool LoadCatalogue(const std::string& path, DialogueTexts& texts) {
  return LoadCatalogues({path}, texts);
}

// Chooses the language and loads its catalogues. Exit code 2 and one line on
// standard error when --language names a language without a catalogue; none
// otherwise (Russian, whatever the environment asks, when nothing is found).
std::optional<int> ChooseLanguage(const char* option, EnvironmentLookup lookup,
                                  DialogueTexts& texts);
