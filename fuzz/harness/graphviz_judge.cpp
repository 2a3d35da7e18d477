/*
 * Compares what the DOT reader makes of a text with the answer of a separate verdict program.
 * DotVerdictFault reads the bytes with ReadDotGraph, puts the text to GraphvizReads and words the
 * first disagreement it finds. GraphvizReads keeps one static VerdictProgram, which starts its
 * child process at the first question and again after a failed exchange. An exchange is a length,
 * the text and one answer byte, in that order, so questions must come one at a time.
 */
#include "harness/graphviz_judge.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"

extern char** environ;

namespace {

// The verdict program (graphviz/cgraph_verdict.cpp), started once and asked
// text after text over a socket: a send to it after it ended fails with an
// error, where a pipe would raise SIGPIPE.
class VerdictProgram {
 public:
  ~VerdictProgram() { Stop(); }

  GraphvizVerdict Ask(std::string_view text) {
    if (socket_ < 0 && !Start()) return GraphvizVerdict::kNoVerdict;
    // The length goes ahead because the text may hold NUL bytes and the socket stays open: neither
    // a terminator nor an end of stream could mark where the text stops.
    const auto size = static_cast<uint32_t>(text.size());
    uint8_t answer = 2;
    if (!SendAll(&size, sizeof size) || !SendAll(text.data(), text.size()) || !ReadAnswer(answer)) {
      // After a broken exchange the position in the stream is unknown, so the child is dropped and
      // the next question starts a new one.
      Stop();
      return GraphvizVerdict::kNoVerdict;
    }
    if (answer == 0) return GraphvizVerdict::kReads;
    return answer == 1 ? GraphvizVerdict::kRefuses : GraphvizVerdict::kNoVerdict;
  }

 private:
  bool Start() {
    int ends[2];
    // Close-on-exec keeps the parent's end out of the child, which otherwise would never read an
    // end of stream; the dup2 copies on 0 and 1 lose the flag and survive.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    char program[] = GRAPHROUTE_CGRAPH_VERDICT;
    char* argv[] = {program, nullptr};
    const int spawned = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, a read after the child's death would wait forever instead of
    // returning 0.
    close(ends[1]);
    if (spawned != 0) {
      close(ends[0]);
      return false;
    }
    socket_ = ends[0];
    return true;
  }

  void Stop() {
    if (socket_ < 0) return;
    close(socket_);  // the program reads the end and leaves
    socket_ = -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }

  // A signal may cut a wait short: libFuzzer's timer rings every few minutes.
  bool ReadAnswer(uint8_t& answer) {
    for (;;) {
      const ssize_t got = read(socket_, &answer, 1);
      if (got == 1) return true;
      if (got == 0 || errno != EINTR) return false;
    }
  }

  bool SendAll(const void* bytes, std::size_t size) {
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
      const ssize_t sent = send(socket_, at, size, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) return false;
      at += sent;
      size -= static_cast<std::size_t>(sent);
    }
    return true;
  }

  int socket_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

GraphvizVerdict GraphvizReads(std::string_view text) {
  static VerdictProgram program;
  return program.Ask(text);
}

std::string DotVerdictFault(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Kept between calls, so graph and typing are cleared before each read.
  static GraphFile file;
  std::string message;
  DotRefusal refusal = DotRefusal::kNone;
  ClearGraph(file.graph);
  file.typing.clear();
  const bool read = ReadDotGraph("fuzzed.dot", bytes, file, message, &refusal);
  if (read != (refusal == DotRefusal::kNone)) return "a refusal kind beside the verdict";
  // Graphviz takes the mark glued to "graph" for a name; the reader passes over one.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const GraphvizVerdict graphviz = GraphvizReads(bytes);
  if (graphviz == GraphvizVerdict::kNoVerdict) return "Graphviz gave no verdict";
  if (graphviz == GraphvizVerdict::kRefuses && read) return "Graphviz refuses a file read";
  if (graphviz == GraphvizVerdict::kReads && refusal == DotRefusal::kSyntax)
    return "Graphviz reads a file refused as no DOT: " + message;
  return "";
}
