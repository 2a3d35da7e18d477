#include "command_line/standard_output.h"

#include <cerrno>
#include <cstdio>

int WriteOut(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    return errno != 0 ? errno : EIO;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return errno != 0 ? errno : EIO;
  return 0;
}
