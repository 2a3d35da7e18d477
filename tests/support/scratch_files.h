#pragma once
// Scratch folders and files for tests that hand the program real files.

#include <string>

// A new folder under the test's temporary folder, named from `tag`.
std::string MakeScratchFolder(const std::string& tag);

// A scratch folder for one test: made at once, removed with all it holds
// (whatever a test left unwritable there) when the test is done with it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag) : path_(MakeScratchFolder(tag)) {}
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Writes `bytes` to `folder`/`name` and returns the path.
std::string WriteScratchFile(const std::string& folder, const std::string& name,
                             const std::string& bytes);

// The whole file at `path`; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
