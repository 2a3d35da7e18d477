#pragma once
// The names in a folder the program writes into for its user, and taking out
// files of its own making there: only a regular file is removed, never what a
// symbolic link points at, never a folder.

#include <string>
#include <vector>

// The entries of `folder` but "." and "..", in no particular order; 0 when
// read, else the errno value.
int ListFolder(const std::string& folder, std::vector<std::string>& names);

// Removes `name` in `folder` when it is a regular file; 0 when removed, else
// the errno value or a code of safe_file.h for what stands there instead.
int RemoveRegularFile(const std::string& folder, const std::string& name);
