#include "command_line/output_clash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "command_line/command_line.h"
#include "platform/console/outside_text.h"

namespace {

constexpr int kExitUsage = 2;

// Which file a path names. A file that is there is its device and inode, so
// that links and other spellings of its path are told as the same; one that
// is not yet is its folder's device and inode and its own name; when even the
// folder cannot be looked at, the path as given.
struct FileIdentity {
  enum class Kind : uint8_t { kNone, kFile, kInFolder, kPath } kind = Kind::kNone;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // kInFolder: the name in the folder; kPath: the whole path
};

bool operator==(const FileIdentity& a, const FileIdentity& b) {
  if (a.kind == FileIdentity::Kind::kNone || a.kind != b.kind) return false;
  return a.device == b.device && a.inode == b.inode && a.name == b.name;
}

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.kind = FileIdentity::Kind::kFile;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  return identity;
}

FileIdentity IdentityOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return IdentityOf(info);
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  FileIdentity identity;
  if (stat(folder.c_str(), &info) == 0) {
    identity = IdentityOf(info);
    identity.kind = FileIdentity::Kind::kInFolder;
    identity.name = slash == std::string::npos ? path : path.substr(slash + 1);
    return identity;
  }
  identity.kind = FileIdentity::Kind::kPath;
  identity.name = path;
  return identity;
}

// The graph file as it is now; none when there is none to lose (a file that
// is not there, a pipe on standard input), which the reading reports itself.
FileIdentity GraphFileIdentity(const char* graphFile) {
  struct stat info;
  const bool there = std::string_view(graphFile) == "-" ? fstat(STDIN_FILENO, &info) == 0
                                                        : stat(graphFile, &info) == 0;
  if (!there || !S_ISREG(info.st_mode)) return {};
  return IdentityOf(info);
}

struct Output {
  const char* option;
  const char* path;  // null when the option is not given
};

int Refuse(const char* option, const std::string& what, const char* path) {
  std::fprintf(stderr, "graphroute: %s names %s: '%s'\n", option, what.c_str(),
               CleanOutsideText(path).c_str());
  return kExitUsage;
}

}  // namespace

std::optional<int> RefuseOutputClash(const CommandLine& line) {
  const Output outputs[] = {{"--picture", line.picture},
                            {"--route-picture", line.routePicture},
                            {"--trace-animation", line.animation}};
  constexpr int kOutputs = sizeof outputs / sizeof outputs[0];
  const FileIdentity graph = GraphFileIdentity(line.graphFile);
  FileIdentity identities[kOutputs];
  for (int i = 0; i < kOutputs; ++i) {
    if (outputs[i].path == nullptr) continue;
    identities[i] = IdentityOf(outputs[i].path);
    if (identities[i] == graph)
      return Refuse(outputs[i].option, "the graph file itself", outputs[i].path);
    for (int j = 0; j < i; ++j)
      if (identities[i] == identities[j])
        return Refuse(outputs[i].option, std::string("the same file as ") + outputs[j].option,
                      outputs[i].path);
  }
  return std::nullopt;
}
