#pragma once
// Scratch folders and files for tests that hand the program real files.

#include <string>

// A new folder under the test's temporary folder, named from `tag`.
std::string MakeScratchFolder(const std::string& tag);

// Writes `bytes` to `folder`/`name` and returns the path.
std::string WriteScratchFile(const std::string& folder, const std::string& name,
                             const std::string& bytes);

// The whole file at `path`; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
