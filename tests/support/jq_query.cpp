/*
 * Writes the JSON to a temporary file, runs jq on it and turns jq's exit code into a test result.
 */
#include "support/jq_query.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "support/pty_process.h"

::testing::AssertionResult Jq(const std::string& json, const std::string& filter,
                              std::string* output, const std::vector<std::string>& options) {
  std::string path = ::testing::TempDir() + "graphroute-jq-XXXXXX";
  // mkstemp replaces the XXXXXX inside path itself, so path names the real file from here on.
  const int fd = mkstemp(path.data());
  if (fd < 0) return ::testing::AssertionFailure() << "no temporary file for jq";
  close(fd);
  std::ofstream(path, std::ios::binary) << json;
  std::vector<std::string> arguments = {"-r", "-e"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  // The filter must come before the file: jq takes its first positional argument as the filter.
  arguments.push_back(filter);
  arguments.push_back(path);
  const PlainRun run = RunWith("/usr/bin/jq", Stream::kNull, Stream::kPipe, arguments);
  unlink(path.c_str());
  // Filled on failure too, so a caller can look at what jq printed.
  if (output != nullptr) *output = run.output;
  if (run.end.exited && run.end.exitCode == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "jq " << filter << " (exit " << run.end.exitCode
                                       << "): " << run.output << run.errors << " on " << json;
}
