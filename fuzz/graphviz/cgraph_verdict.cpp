// Graphviz's verdict on DOT texts, one after another, for the DOT reader's
// judge (harness/graphviz_judge.h). Each request on standard input is a
// 4-byte length in host order and that many bytes of text; each answer on
// standard output is one byte: 0 Graphviz reads a graph, 1 it refuses, 2 no
// verdict (the read crashed or ran over its time).
//
// libcgraph's lexer keeps state from one read to the next (an open comment,
// bytes read ahead), so each text is read in a child of its own. The program
// is built without sanitizers: a small process forks in microseconds, where a
// fuzz target under AddressSanitizer takes milliseconds.
#include <graphviz/cgraph.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr unsigned kSecondsPerRead = 10;

struct MemoryText {
  std::string_view text;
  std::size_t at;
};

int ReadText(void* channel, char* buffer, int size) {
  auto* memory = static_cast<MemoryText*>(channel);
  const std::size_t count =
      std::min(memory->text.size() - memory->at, static_cast<std::size_t>(size));
  std::memcpy(buffer, memory->text.data() + memory->at, count);
  memory->at += count;
  return static_cast<int>(count);
}
int PutNothing(void*, const char*) {
  return 0;
}
int FlushNothing(void*) {
  return 0;
}
int Silent(char*) {
  return 0;
}

// In the child: agread on exactly the text, NUL bytes included.
int Judge(std::string_view text) {
  alarm(kSecondsPerRead);
  agseterrf(Silent);
  Agiodisc_t io = {ReadText, PutNothing, FlushNothing};
  Agdisc_t disc = {&AgMemDisc, &AgIdDisc, &io};
  MemoryText memory{text, 0};
  return agread(&memory, &disc) != nullptr ? 0 : 1;
}

bool ReadAll(int fd, void* into, std::size_t size) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = read(fd, at, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

int main() {
  std::string text;
  for (;;) {
    uint32_t size = 0;
    if (!ReadAll(STDIN_FILENO, &size, sizeof size)) return 0;
    text.resize(size);
    if (!ReadAll(STDIN_FILENO, text.data(), size)) return 0;
    const pid_t child = fork();
    if (child == 0) _exit(Judge(text));
    int status = 0;
    uint8_t verdict = 2;
    if (child > 0) {
      pid_t ended = -1;
      while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
      }
      if (ended == child && WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        verdict = static_cast<uint8_t>(WEXITSTATUS(status));
    }
    if (write(STDOUT_FILENO, &verdict, 1) != 1) return 0;
  }
}
