#pragma once
// The temporaries a write makes beside the file it replaces, by name: the
// file's own name, ".graphroute-" and six letters or digits. A run that was
// ended where no handler could act (SIGKILL, a power cut) leaves one behind;
// the next run that writes the same names takes it away. One a write still
// holds (a lock on it, as every write takes) is left alone.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The template mkstemp fills in for a temporary of `path`.
std::string TemporaryTemplate(const std::string& path);

// The name of the file `name` is a temporary of, when it is one.
std::optional<std::string_view> TemporaryTarget(std::string_view name);

// Removes in `folder` every temporary of a name `ours` accepts: regular files
// only, and none that a write holds. A folder that cannot be listed keeps them.
void RemoveEarlierTemporaries(const std::string& folder,
                              const std::function<bool(std::string_view)>& ours);

// The same for the temporaries of the one file at `path`.
void RemoveEarlierTemporariesOf(const std::string& path);

// Removes `name` in `folder` when it is a regular file that no write holds;
// 0 when removed, else the reason (EWOULDBLOCK: held).
int RemoveUnheldFile(const std::string& folder, const std::string& name);
