#include "harness/graphviz_judge.h"

#include <graphviz/cgraph.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"

namespace {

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

// In the child: 0 when Graphviz reads a graph, 1 when it refuses.
int JudgeInChild(std::string_view text) {
  agseterrf(Silent);
  Agiodisc_t io = {ReadText, PutNothing, FlushNothing};
  Agdisc_t disc = {&AgMemDisc, &AgIdDisc, &io};
  MemoryText memory{text, 0};
  return agread(&memory, &disc) != nullptr ? 0 : 1;
}

}  // namespace

GraphvizVerdict GraphvizReads(std::string_view text) {
  const pid_t child = fork();
  if (child < 0) return GraphvizVerdict::kNoVerdict;
  if (child == 0) _exit(JudgeInChild(text));
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return GraphvizVerdict::kNoVerdict;
  return WEXITSTATUS(status) == 0 ? GraphvizVerdict::kReads : GraphvizVerdict::kRefuses;
}

std::string DotVerdictFault(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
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
  if (graphviz == GraphvizVerdict::kRefuses && read) return "Graphviz refuses a file read";
  if (graphviz == GraphvizVerdict::kReads && refusal == DotRefusal::kSyntax)
    return "Graphviz reads a file refused as no DOT: " + message;
  return "";
}
