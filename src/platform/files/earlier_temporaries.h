#pragma once
// A run that was ended where no handler could act (SIGKILL, a power cut)
// leaves a temporary behind; the next run that writes the same names takes
// it away. One a write still holds (a lock on it, as every write takes from
// the temporary's making to its rename) is left alone.

#include <functional>
#include <string>
#include <string_view>

// Removes in `folder` every temporary of a name `ours` accepts: regular files
// only, and none that a write holds. A folder that cannot be listed keeps them.
void RemoveEarlierTemporaries(const std::string& folder,
                              const std::function<bool(std::string_view)>& ours);

// The same for the temporaries of the one file at `path`.
void RemoveEarlierTemporariesOf(const std::string& path);

// Removes `name` in `folder` when it is a regular file that no write holds;
// 0 when removed, else the reason (EWOULDBLOCK: held).
int RemoveUnheldFile(const std::string& folder, const std::string& name);
