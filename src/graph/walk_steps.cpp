#include "graph/walk_steps.h"

#include <charconv>
#include <cstring>

namespace {

// "forward" and two numbers of at most three digits, each after a blank: 15 characters.
static_assert(sizeof(StepLine::text) >= 7 + 2 * 4);

constexpr std::string_view kStepWords[] = {"forward", "back"};  // by StepKind

char* PutNumber(char* at, uint8_t number) {
  *at++ = ' ';
  return std::to_chars(at, at + 3, number).ptr;
}

}  // namespace

StepRecorder::StepRecorder(WalkSteps& record, uint8_t start) : record_(record) {
  record_.start = start;
  record_.count = 0;
}

// A stored graph never gives more steps than the record holds; were one ever
// to, the record keeps the first ones rather than run past its end.
void StepRecorder::Step(StepKind kind, uint8_t from, uint8_t to) {
  if (record_.count >= kMaxWalkSteps) return;
  record_.steps[record_.count++] = WalkStep{kind, from, to};
}

std::string_view StepWord(StepKind kind) {
  return kStepWords[static_cast<int>(kind)];
}

StepLine FormatStep(const WalkStep& step) {
  StepLine line{};
  const std::string_view word = StepWord(step.kind);
  std::memcpy(line.text, word.data(), word.size());
  char* at = PutNumber(line.text + word.size(), step.from);
  at = PutNumber(at, step.to);
  line.length = static_cast<uint8_t>(at - line.text);
  return line;
}
