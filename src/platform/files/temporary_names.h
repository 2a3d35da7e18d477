#pragma once
// The temporaries a write makes beside the file it replaces, by name: the
// file's own name, ".graphroute-" and six letters or digits, so that a
// temporary is told apart from anything a user keeps beside it.

#include <optional>
#include <string>
#include <string_view>

// The template mkstemp fills in for a temporary of `path`.
std::string TemporaryTemplate(const std::string& path);

// The name of the file `name` is a temporary of, when it is one.
std::optional<std::string_view> TemporaryTarget(std::string_view name);
