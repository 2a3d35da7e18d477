/*
 * Creates uniquely named folders and moves whole files between disk and strings in binary mode,
 * reporting folder trouble as test failures.
 */
#include "support/scratch_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string MakeScratchFolder(const std::string& tag) {
  std::string pattern = ::testing::TempDir() + tag + "-XXXXXX";
  // mkdtemp replaces the six X's inside the string's own buffer, so `pattern` becomes the folder's
  // path.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder " << pattern;
  return pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overloads keep the destructor from throwing. remove_all overwrites the first
  // call's result, so only a failed removal is reported.
  std::error_code error;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
  if (error) ADD_FAILURE() << "scratch folder " << path_ << " left: " << error.message();
}

std::string WriteScratchFile(const std::string& folder, const std::string& name,
                             const std::string& bytes) {
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
