#include "support/whole_run_script.h"

#include <cstdio>
#include <functional>
#include <random>
#include <utility>

namespace {

// Raw generator output rather than the standard distributions, whose results
// differ between library implementations: a seed names the same run everywhere.
class Rng {
 public:
  explicit Rng(uint32_t seed) : engine_(seed) {}
  uint32_t Below(uint32_t n) { return engine_() % n; }
  bool Percent(uint32_t p) { return Below(100) < p; }
  bool PerMille(uint32_t p) { return Below(1000) < p; }
  int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
  template <class T, std::size_t N>
  const T& Pick(const T (&table)[N]) {
    return table[Below(N)];
  }

 private:
  std::mt19937 engine_;
};

// --- keys ---

struct Key {
  const char* name;
  bool twoPart;  // a function or cursor key: 0 first, its scan code at the next key wait
  bool esc;
};

constexpr Key kEsc = {"<Esc>", false, true};
constexpr Key kEnter = {"<Enter>", false, false};
constexpr Key kCharKeys[] = {
    {"x", false, false},     {"Q", false, false},      {" ", false, false},    {"7", false, false},
    {"<Tab>", false, false}, {"<C-c>", false, false},  {"<BS>", false, false}, {"д", false, false},
    {"<C-z>", false, false}, {"<Space>", false, false}};
// None of these scan codes is 27, which would read as Esc at a gate.
constexpr Key kTwoPartKeys[] = {
    {"<F1>", true, false},   {"<F2>", true, false},  {"<F10>", true, false},
    {"<F12>", true, false},  {"<Up>", true, false},  {"<Left>", true, false},
    {"<PgDn>", true, false}, {"<Del>", true, false}, {"<A-x>", true, false},
    {"<C-F5>", true, false}, {"<S-F3>", true, false}};

enum class KeyKind : uint8_t {
  kGate,      // anything but Esc
  kAny,       // Esc included
  kDraw,      // anything but Esc, at a picture prompt
  kDrawChar,  // a one-part key but Esc
  kEsc,
};

Key ChooseKey(Rng& rng, KeyKind kind) {
  switch (kind) {
    case KeyKind::kEsc:
      return kEsc;
    case KeyKind::kDrawChar:
      return rng.Percent(60) ? kEnter : rng.Pick(kCharKeys);
    case KeyKind::kAny:
      if (rng.Percent(20)) return kEsc;
      break;
    case KeyKind::kGate:
    case KeyKind::kDraw:
      break;
  }
  if (rng.Percent(20)) return rng.Pick(kTwoPartKeys);
  return rng.Percent(55) ? kEnter : rng.Pick(kCharKeys);
}

// --- typed numbers ---

struct Token {
  std::string text;
  int32_t value = 0;
  bool number = true;
};

std::string Hex(uint32_t bits, bool upper) {
  char text[12];
  std::snprintf(text, sizeof text, upper ? "%X" : "%x", bits);
  return text;
}

// One of the ways the number input takes `value`.
Token Typed(Rng& rng, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  const uint32_t magnitude = value < 0 ? 0u - bits : bits;
  std::string text;
  switch (rng.Below(24)) {
    case 0:
      text = value < 0 ? "-00" + std::to_string(magnitude) : "+" + std::to_string(value);
      break;
    case 1:
      text = (value < 0 ? "-0" : "000") + std::to_string(magnitude);
      break;
    case 2:
    case 3:
      text = "$" + Hex(bits, rng.Percent(50));  // two's complement: $FFFFFFFF is -1
      break;
    case 4:
      text = "$000" + Hex(bits, true);  // leading zeros are not significant digits
      break;
    case 5:
      text = (value < 0 ? "-$" : "+$") + Hex(magnitude, false);
      break;
    default:
      text = std::to_string(value);
  }
  return {text, value, true};
}

// Tokens the number input refuses with a run-time stop.
const char* const kBadTokens[] = {
    "abc", "x",          "-",          "+",           "$",           "3z",  "12a",
    "$G1", "$123456789", "2147483648", "-2147483649", "99999999999", "1.5", "д",
    "--1", "+-2",        "5-",         "$-1",         "0x1F",        "-$",  "Ж7"};

Token BadToken(Rng& rng) {
  return {rng.Pick(kBadTokens), 0, false};
}

// A 0 in its other spellings: each ends a neighbour list too.
const char* const kOtherZeros[] = {"00", "+0", "-0", "$0", "$00000000", "-$0", "000"};

// A count the prompt refuses; some are in range in their low byte or bytes.
int32_t RefusedCount(Rng& rng, int wanted) {
  const int32_t refused[] = {
      0, -1, -255, 256, 256 + wanted, 65536 + wanted, 511, 2147483647, -2147483647 - 1, -wanted};
  return rng.Pick(refused);
}

// A vertex the endpoint prompts refuse for a graph on n vertices.
int32_t RefusedVertex(Rng& rng, int n, int wanted) {
  const int32_t refused[] = {0, -1, n + 1, 256 + wanted, 65536 + wanted, 2147483647, -wanted, 256};
  return rng.Pick(refused);
}

// --- the script being written ---

struct ScriptDone {};  // the run ends, or waits for good, where the model has got to

class Writer {
 public:
  Writer(uint32_t seed, const RunShape& shape, WholeRun& out)
      : rng_(seed * 2654435761u + 1), shape_(shape), out_(out) {}

  void Run();

 private:
  enum class Got : uint8_t { kEsc, kCode, kZero };

  // Keys and lines
  void Append(const std::string& keys) { segments_.push_back(keys); }
  void RequestKey(RunStage stage, bool forLine);
  Got WaitKey(RunStage stage, KeyKind kind);
  void OpenLine(RunStage stage);
  void CloseLine();
  void AddToLine(const std::string& text);
  int32_t ReadNumber(RunStage stage, const std::function<Token()>& next);
  int32_t ReadNumberLine(RunStage stage, const std::function<Token()>& next);
  [[noreturn]] void End(int exitCode);

  // The dialogue
  void Pass(int wanted, bool last);
  void EnterLists(int n);
  std::vector<Token> NeighbourPlan(int v, int n);
  int32_t NoiseNeighbour(int v, int n, const std::vector<int>& real);
  int AskVertex(RunStage stage, int n, int wanted);
  void Picture(RunStage prompt, RunStage picture, const std::vector<PlainEdge>& edges,
               bool finishInPicture);

  Rng rng_;
  const RunShape& shape_;
  WholeRun& out_;
  std::vector<std::string> segments_;
  int openLine_ = -1;  // segment of the line the number input holds, -1 when used up
  int lineRoom_ = 0;   // tokens that line may still take
  int lineTokens_ = 0;
  bool pending_ = false;
  bool graphicsOpen_ = false;
  ExpectedPicture shown_;
  bool finishing_ = false;  // the next key request is where the script stops
  int requests_ = 0;
  int reads_ = 0;
  int densityPerMille_ = 0;
};

void Writer::RequestKey(RunStage stage, bool forLine) {
  if (shape_.fault == Fault::kBreak && requests_++ == shape_.faultAt) {
    if (forLine && rng_.Percent(50)) Append("12");
    Append("<Break>");
    out_.stateExact = false;
    End(255);
  }
  // The console shows the picture at every key wait it is open for.
  if (graphicsOpen_) out_.pictures.push_back(shown_);
  if (finishing_) {
    out_.waitingAt = stage;
    throw ScriptDone{};
  }
}

Writer::Got Writer::WaitKey(RunStage stage, KeyKind kind) {
  if (pending_) {  // the second part of the last key answers without a wait
    pending_ = false;
    return Got::kCode;
  }
  RequestKey(stage, false);
  const Key key = ChooseKey(rng_, kind);
  Append(key.name);
  if (key.twoPart) {
    pending_ = true;
    return Got::kZero;
  }
  return key.esc ? Got::kEsc : Got::kCode;
}

void Writer::End(int exitCode) {
  out_.ended = true;
  out_.exitCode = exitCode;
  throw ScriptDone{};
}

// Each line is one key request: an empty line is read and passed over.
void Writer::OpenLine(RunStage stage) {
  while (rng_.Percent(5)) {
    RequestKey(stage, true);
    pending_ = false;
    Append(rng_.Percent(50) ? "<Enter>" : "   <Enter>");
  }
  RequestKey(stage, true);
  pending_ = false;  // line input drops a key's second part
  const uint32_t size = rng_.Below(10);
  lineRoom_ = size < 5 ? 1 : size < 8 ? rng_.Between(2, 3) : size < 9 ? rng_.Between(4, 6) : 8;
  std::string start;
  if (rng_.Percent(3)) start = rng_.Percent(50) ? "55 abc<Esc>" : "7<C-a>";  // typed, then wiped
  if (rng_.Percent(10)) start += "  ";
  openLine_ = static_cast<int>(segments_.size());
  lineTokens_ = 0;
  segments_.push_back(start);
}

void Writer::CloseLine() {
  if (openLine_ < 0) return;
  if (rng_.Percent(10)) segments_[openLine_] += "  ";
  segments_[openLine_] += "<Enter>";
  openLine_ = -1;
  lineRoom_ = 0;
}

// Blanks between tokens, and now and then editing that the delivered line does not show.
void Writer::AddToLine(const std::string& text) {
  std::string& line = segments_[openLine_];
  if (lineTokens_ > 0) line += rng_.Percent(80) ? " " : rng_.Percent(50) ? "  " : "   ";
  if (rng_.Percent(4)) line += "<F5>";  // line input passes over keys without a character
  line += text;
  ++lineTokens_;
  if (rng_.Percent(3)) line += "9<BS>";
  if (rng_.Percent(2)) line += "x<C-s>";
  if (rng_.Percent(2)) line += "<Down>";
}

int32_t Writer::ReadNumber(RunStage stage, const std::function<Token()>& next) {
  // One delivered line holds 126 characters: keep well below it.
  if (openLine_ < 0 || lineRoom_ == 0 || segments_[openLine_].size() > 80) {
    CloseLine();
    OpenLine(stage);
  }
  const bool bad = shape_.fault == Fault::kBadNumber && reads_++ == shape_.faultAt;
  const Token token = bad ? BadToken(rng_) : next();
  AddToLine(token.text);
  --lineRoom_;
  if (!token.number) {
    CloseLine();
    End(106);
  }
  return token.value;
}

// The rest of the line goes unread, so it may hold anything.
int32_t Writer::ReadNumberLine(RunStage stage, const std::function<Token()>& next) {
  const int32_t value = ReadNumber(stage, next);
  if (rng_.Percent(20)) AddToLine(rng_.Percent(50) ? BadToken(rng_).text : Typed(rng_, 3).text);
  CloseLine();
  return value;
}

// --- the dialogue ---

int32_t Writer::NoiseNeighbour(int v, int n, const std::vector<int>& real) {
  switch (rng_.Below(9)) {
    case 0:
      if (!real.empty()) return real[rng_.Below(static_cast<uint32_t>(real.size()))];  // again
      return v;
    case 1:
      return rng_.Between(1, v);  // typed at its own list, or v itself
    case 2:
      return n + rng_.Between(1, 5);
    case 3:
      return 256 + rng_.Between(v, n);  // in range in its low byte
    case 4:
      return 65536 + rng_.Between(v, n);
    case 5:
      return -rng_.Between(1, n);
    case 6:
      return 2147483647;
    case 7:
      return -2147483647 - 1;
    default:
      return 255 + rng_.Between(1, 300);
  }
}

// The numbers of v's list as typed: its edges in any order among numbers that
// do not count, then a 0.
std::vector<Token> Writer::NeighbourPlan(int v, int n) {
  std::vector<int> real;
  for (int w = v + 1; w <= n; ++w)
    if (rng_.PerMille(densityPerMille_)) real.push_back(w);
  std::vector<int32_t> values(real.begin(), real.end());
  if (rng_.Percent(n > 60 ? 8 : 30))
    for (int k = rng_.Between(1, 3); k > 0; --k) values.push_back(NoiseNeighbour(v, n, real));
  for (std::size_t i = values.size(); i > 1; --i)
    std::swap(values[i - 1], values[rng_.Below(static_cast<uint32_t>(i))]);
  std::vector<Token> plan;
  for (int32_t value : values)
    plan.push_back(rng_.Percent(88) ? Token{std::to_string(value), value} : Typed(rng_, value));
  plan.push_back({rng_.Percent(85) ? "0" : rng_.Pick(kOtherZeros), 0});
  return plan;
}

void Writer::EnterLists(int n) {
  PlainGraph& graph = out_.state.graph;
  for (int v = 1; v < n; ++v) {
    const std::vector<Token> plan = NeighbourPlan(v, n);
    std::size_t next = 0;
    int32_t x;
    do {
      x = ReadNumber(RunStage::kNeighbours, [&] { return plan[next++]; });
      if (x > v && x <= n) graph.adjacent[v][x] = graph.adjacent[x][v] = true;
    } while (x != 0);
  }
}

int Writer::AskVertex(RunStage stage, int n, int wanted) {
  int tries = 0;
  for (;;) {
    const int32_t x = ReadNumberLine(stage, [&] {
      return Typed(rng_, tries++ < 3 && rng_.Percent(15) ? RefusedVertex(rng_, n, wanted) : wanted);
    });
    if (x >= 1 && x <= n) return x;
  }
}

void Writer::Picture(RunStage prompt, RunStage picture, const std::vector<PlainEdge>& edges,
                     bool finishInPicture) {
  const KeyKind draw = shape_.plainDrawKeys ? KeyKind::kDrawChar : KeyKind::kDraw;
  KeyKind kind = rng_.Percent(shape_.drawPercent) ? draw : KeyKind::kEsc;
  if (finishInPicture) kind = KeyKind::kDrawChar;  // a picture that stays up for the last wait
  if (WaitKey(prompt, kind) == Got::kEsc) return;
  graphicsOpen_ = true;
  shown_ = {out_.state.vertexCount, edges};
  if (finishInPicture) finishing_ = true;
  WaitKey(picture, shape_.plainDrawKeys ? KeyKind::kDrawChar : KeyKind::kAny);
  graphicsOpen_ = false;
}

void Writer::Pass(int wanted, bool last) {
  int tries = 0;
  int32_t n;
  do {
    n = ReadNumber(RunStage::kCount, [&] {
      return Typed(rng_, tries++ < 3 && rng_.Percent(15) ? RefusedCount(rng_, wanted) : wanted);
    });
  } while (n < 1 || n > 255);
  out_.state = ExpectedPass{};
  ExpectedPass& pass = out_.state;
  pass.vertexCount = n;
  pass.graph.vertexCount = n;
  if (n <= 30) {
    const int densities[] = {0, 50, 150, 300, 600, 1000};
    densityPerMille_ = rng_.Pick(densities);
  } else {
    const int degrees[] = {0, 5, 10, 20, 30, 50};  // tenths of an edge per vertex
    densityPerMille_ = rng_.Pick(degrees) * 100 / (n - 1);
  }
  WaitKey(RunStage::kHowTo, KeyKind::kAny);
  EnterLists(n);
  pass.entered = true;

  std::vector<PlainEdge> edges;
  for (int u = 1; u <= n; ++u)
    for (int v = u + 1; v <= n; ++v)
      if (pass.graph.adjacent[u][v]) edges.push_back({u, v});
  Picture(RunStage::kGraphPrompt, RunStage::kGraphPicture, edges, false);

  const int start = rng_.Between(1, n);
  pass.start = AskVertex(RunStage::kStart, n, start);
  pass.startTaken = true;
  pass.end = AskVertex(RunStage::kEnd, n, rng_.Percent(10) ? start : rng_.Between(1, n));
  pass.endTaken = true;

  PlainGraph working = pass.graph;
  pass.walk = PlainWalk(working, pass.start, pass.end);
  pass.searched = true;
  std::vector<PlainEdge> routeEdges;
  if (pass.walk.found)
    for (std::size_t p = 1; p < pass.walk.route.size(); ++p)
      routeEdges.push_back({pass.walk.route[p - 1], pass.walk.route[p]});
  if (last && shape_.finish == Finish::kWaitAtRoutePrompt) finishing_ = true;
  Picture(RunStage::kRoutePrompt, RunStage::kRoutePicture, routeEdges,
          last && shape_.finish == Finish::kWaitInRoutePicture);
}

void Writer::Run() {
  try {
    if (shape_.counts.empty()) {
      WaitKey(RunStage::kFirstGate, KeyKind::kEsc);
      End(0);
    }
    WaitKey(RunStage::kFirstGate, KeyKind::kGate);
    for (std::size_t p = 0; p < shape_.counts.size(); ++p) {
      const bool last = p + 1 == shape_.counts.size();
      Pass(shape_.counts[p], last);
      if (!last) {
        WaitKey(RunStage::kContinueGate, KeyKind::kGate);
        continue;
      }
      if (shape_.finish == Finish::kWaitAtContinue) finishing_ = true;
      const KeyKind kind = shape_.finish == Finish::kEscAtContinue ? KeyKind::kEsc : KeyKind::kGate;
      if (WaitKey(RunStage::kContinueGate, kind) == Got::kEsc) End(0);
      // Only a key's second part gets here: the gate took it and a pass began.
      finishing_ = true;
      ReadNumber(RunStage::kCount, [&] { return Typed(rng_, 1); });
    }
  } catch (const ScriptDone&) {
  }
  CloseLine();
  for (const std::string& segment : segments_) out_.script += segment;
}

}  // namespace

RunShape RandomShape(uint32_t seed) {
  Rng rng(seed);
  RunShape shape;
  const uint32_t passes = rng.Below(100);
  const int passCount = passes < 4 ? 0 : passes < 60 ? 1 : passes < 88 ? 2 : 3;
  bool big = false;
  for (int p = 0; p < passCount; ++p) {
    const uint32_t size = rng.Below(100);
    int n = size < 35         ? rng.Between(1, 4)
            : size < 65       ? rng.Between(5, 12)
            : size < 85       ? rng.Between(13, 40)
            : size < 95       ? rng.Between(41, 120)
            : rng.Percent(25) ? 255
                              : rng.Between(121, 255);
    if (n > 40 && big)
      n = rng.Between(1, 12);  // one big graph a run at most: they are long to type
    big = big || n > 40;
    shape.counts.push_back(n);
  }
  const Finish finishes[] = {Finish::kEscAtContinue, Finish::kEscAtContinue,
                             Finish::kWaitAtContinue, Finish::kWaitAtRoutePrompt,
                             Finish::kWaitInRoutePicture};
  shape.finish = rng.Pick(finishes);
  const uint32_t fault = rng.Below(100);
  if (fault < 7) {
    shape.fault = Fault::kBadNumber;
    shape.faultAt = rng.Between(0, 60);
  } else if (fault < 14) {
    shape.fault = Fault::kBreak;
    shape.faultAt = rng.Between(0, 40);
  }
  const int draws[] = {0, 30, 50, 70, 100};
  shape.drawPercent = rng.Pick(draws);
  return shape;
}

WholeRun MakeWholeRun(uint32_t seed, const RunShape& shape) {
  WholeRun run;
  Writer(seed, shape, run).Run();
  return run;
}
