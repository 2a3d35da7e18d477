// GML, as NetworkX's write_gml and igraph's write_graph_gml give graphs:
//
//   Creator "igraph"          (igraph)
//   graph [
//     directed 0
//     node [ id 0 label "Mr. Hi" club "Mr. Hi" ]
//     edge [ source 0 target 1 weight 4 ]
//   ]
//
// Keys and values (integers, reals, "strings" with &#NNN; references, and
// [ lists ]); '#' to the end of a line a comment. A node's name is its label
// when it has one, else its id; edges refer to ids. What a node or edge holds
// beyond those is read and passed over; so is everything outside the one graph.
#include <string>
#include <string_view>
#include <vector>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/graph_file_format.h"
#include "graph/files/named_nodes.h"
#include "graph/files/text_references.h"

namespace {

// Lists in lists: the parser recurses, so its depth is bounded.
constexpr int kDeepestNesting = 100;

enum class Kind : uint8_t { kEnd, kKey, kInteger, kReal, kString, kOpen, kClose };

struct Token {
  Kind kind = Kind::kEnd;
  std::string_view text;  // as written; a string's without its quotes
  int line = 0;           // 0 for a member not given
};

struct GmlFault {
  int line;
  std::string what;
};

[[noreturn]] void Fault(int line, std::string what) {
  throw GmlFault{line, std::move(what)};
}

bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

std::string Shown(const Token& token) {
  switch (token.kind) {
    case Kind::kEnd:
      return "the end of the file";
    case Kind::kOpen:
      return "'['";
    case Kind::kClose:
      return "']'";
    case Kind::kString:
      return Quoted(std::string("\"").append(token.text).append("\""));
    default:
      return Quoted(token.text);
  }
}

class GmlLexer {
 public:
  explicit GmlLexer(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  }

  Token Next() {
    SkipBlanksAndComments();
    Token token;
    token.line = line_;
    if (at_ == bytes_.size()) return token;
    const auto c = static_cast<unsigned char>(bytes_[at_]);
    const std::size_t start = at_;
    if (c == '[' || c == ']') {
      ++at_;
      token.kind = c == '[' ? Kind::kOpen : Kind::kClose;
    } else if (c == '"') {
      const std::size_t close = bytes_.find('"', at_ + 1);
      if (close == std::string_view::npos) Fault(line_, "string '\"' not closed");
      for (std::size_t i = at_ + 1; i < close; ++i) {
        const auto inside = static_cast<unsigned char>(bytes_[i]);
        if (inside == '\n') ++line_;
        if (IsControlByte(inside) && !IsTextBlank(inside))
          Fault(line_, ControlCharacter(inside) + " in a string");
      }
      token.kind = Kind::kString;
      token.text = bytes_.substr(at_ + 1, close - at_ - 1);
      at_ = close + 1;
      return token;
    } else if (IsLetter(c)) {
      while (at_ < bytes_.size() &&
             (IsLetter(static_cast<unsigned char>(bytes_[at_])) ||
              IsDigit(static_cast<unsigned char>(bytes_[at_])) || bytes_[at_] == '_'))
        ++at_;
      token.kind = Kind::kKey;
    } else if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
      token.kind = Number();
    } else if (IsControlByte(c)) {
      Fault(line_, ControlCharacter(c) + " outside a string");
    } else {
      Fault(line_, "unexpected character " + Quoted(bytes_.substr(at_, 1)));
    }
    token.text = bytes_.substr(start, at_ - start);
    const bool glued = at_ < bytes_.size() && (IsLetter(static_cast<unsigned char>(bytes_[at_])) ||
                                               IsDigit(static_cast<unsigned char>(bytes_[at_])) ||
                                               bytes_[at_] == '_' || bytes_[at_] == '.');
    if (glued && token.kind != Kind::kOpen && token.kind != Kind::kClose) {
      std::size_t end = at_;
      while (end < bytes_.size() && static_cast<unsigned char>(bytes_[end]) > ' ' &&
             bytes_[end] != '[' && bytes_[end] != ']' && bytes_[end] != '"')
        ++end;
      Fault(line_, Quoted(bytes_.substr(start, end - start)) + " is no GML key or number");
    }
    return token;
  }

  int LastLine() const { return LastLineOf(bytes_); }

 private:
  void SkipBlanksAndComments() {
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (c == '\n') {
        ++line_;
        ++at_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++at_;
      } else if (c == '#') {
        at_ = HashCommentEnd(bytes_, at_);
      } else {
        break;
      }
    }
  }

  // [+-] digits [. digits] [E [+-] digits], or [+-] . digits ...: an integer
  // without a point or an exponent, else a real. NetworkX writes infinities
  // as +INF and -INF.
  Kind Number() {
    const std::size_t start = at_;
    if (bytes_[at_] == '+' || bytes_[at_] == '-') ++at_;
    if (at_ > start && bytes_.substr(at_).starts_with("INF")) {
      at_ += 3;
      return Kind::kReal;
    }
    const std::size_t digitsStart = at_;
    bool real = false;
    SkipDigits();
    bool digits = at_ > digitsStart;
    if (at_ < bytes_.size() && bytes_[at_] == '.') {
      real = true;
      ++at_;
      const std::size_t fraction = at_;
      SkipDigits();
      digits = digits || at_ > fraction;
    }
    if (!digits) Fault(line_, Quoted(bytes_.substr(start, at_ - start)) + " is no GML number");
    if (at_ < bytes_.size() && (bytes_[at_] == 'e' || bytes_[at_] == 'E')) {
      std::size_t after = at_ + 1;
      if (after < bytes_.size() && (bytes_[after] == '+' || bytes_[after] == '-')) ++after;
      if (after < bytes_.size() && IsDigit(static_cast<unsigned char>(bytes_[after]))) {
        at_ = after;
        SkipDigits();
        real = true;
      }
    }
    return real ? Kind::kReal : Kind::kInteger;
  }

  void SkipDigits() {
    while (at_ < bytes_.size() && IsDigit(static_cast<unsigned char>(bytes_[at_]))) ++at_;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// An integer as its value: "007" and "+7" are 7.
std::string IntegerText(std::string_view digits) {
  const bool negative = digits.starts_with('-');
  if (digits.starts_with('+') || negative) digits.remove_prefix(1);
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  return std::string(negative && digits != "0" ? "-" : "").append(digits);
}

// The text of a scalar value: a string's references resolved, an integer as
// its key gives it, a real as written.
std::string TextOf(const Token& value) {
  if (value.kind == Kind::kString) {
    std::string text;
    if (!ResolveCharacterReferences(value.text, text))
      Fault(value.line, "a reference in " + Shown(value) + " that is no character");
    return text;
  }
  if (value.kind == Kind::kInteger) return IntegerText(value.text);
  return std::string(value.text);
}

// An id as edges refer to it: an integer by its value, a string by its text
// in quotes, so that 7 and "7" stay two ids.
std::string KeyOf(const Token& value) {
  const std::string text = TextOf(value);
  return value.kind == Kind::kString ? "\"" + text + "\"" : text;
}

struct Node {
  Token id;
  Token label;
  int line = 0;
};

struct Edge {
  Token source;
  Token target;
  int line = 0;
};

class GmlParser {
 public:
  explicit GmlParser(std::string_view bytes) : lexer_(bytes) {}

  // The file: keys and values, one of them the graph.
  void ReadFile() {
    bool graphs = false;
    for (;;) {
      const Token key = Take();
      if (key.kind == Kind::kEnd) break;
      if (key.kind != Kind::kKey) Fault(key.line, "expected a key, not " + Shown(key));
      if (key.text != "graph") {
        SkipValue(key, 0);
        continue;
      }
      if (graphs) Fault(key.line, "a second graph in one file");
      graphs = true;
      Expect(Kind::kOpen, key);
      Graph();
    }
    if (!graphs) Fault(lexer_.LastLine(), "no 'graph [' in the file");
  }

  bool directed = false;
  int directedLine = 0;
  std::vector<Node> nodes;
  std::vector<Edge> edges;

 private:
  Token Take() { return lexer_.Next(); }

  void Expect(Kind kind, const Token& key) {
    const Token token = Take();
    if (token.kind != kind)
      Fault(token.line, "expected " + std::string(kind == Kind::kOpen ? "'['" : "']'") + " after " +
                            Quoted(key.text) + ", not " + Shown(token));
  }

  // A value: a scalar, or a list read to its ']'.
  Token Value(const Token& key, int depth) {
    Token value = Take();
    if (value.kind == Kind::kOpen) {
      if (depth >= kDeepestNesting) Fault(value.line, "lists nested too deep");
      List(depth + 1);
    } else if (value.kind == Kind::kKey && (value.text == "NAN" || value.text == "INF")) {
      value.kind = Kind::kReal;
    } else if (value.kind != Kind::kInteger && value.kind != Kind::kReal &&
               value.kind != Kind::kString) {
      Fault(value.line, "expected a value after " + Quoted(key.text) + ", not " + Shown(value));
    }
    return value;
  }

  void SkipValue(const Token& key, int depth) { Value(key, depth); }

  // key value ... up to and including the closing ']'.
  void List(int depth) {
    for (;;) {
      const Token key = Take();
      if (key.kind == Kind::kClose) return;
      if (key.kind == Kind::kEnd) Fault(lexer_.LastLine(), "']' missing at the end of the file");
      if (key.kind != Kind::kKey) Fault(key.line, "expected a key or ']', not " + Shown(key));
      Value(key, depth);
    }
  }

  void Graph() {
    bool seenDirected = false;
    for (;;) {
      const Token key = Take();
      if (key.kind == Kind::kClose) return;
      if (key.kind == Kind::kEnd) Fault(lexer_.LastLine(), "']' missing at the end of the file");
      if (key.kind != Kind::kKey) Fault(key.line, "expected a key or ']', not " + Shown(key));
      if (key.text == "node" || key.text == "edge") {
        Expect(Kind::kOpen, key);
        if (key.text == "node") {
          ReadNode(key.line);
        } else {
          ReadEdge(key.line);
        }
        continue;
      }
      const Token value = Value(key, 1);
      if (key.text != "directed") continue;
      if (seenDirected) Fault(key.line, "'directed' twice in the graph");
      seenDirected = true;
      if (value.kind != Kind::kInteger || (TextOf(value) != "0" && TextOf(value) != "1"))
        Fault(value.line, "'directed' is 0 or 1, not " + Shown(value));
      directed = TextOf(value) == "1";
      directedLine = key.line;
    }
  }

  // The members of a node or an edge that matter, each at most once and a
  // scalar; the rest passed over.
  struct Member {
    std::string_view key;
    Token* value;
  };

  void Members(const Member* members, std::size_t count, const char* what) {
    for (;;) {
      const Token key = Take();
      if (key.kind == Kind::kClose) return;
      if (key.kind == Kind::kEnd) Fault(lexer_.LastLine(), "']' missing at the end of the file");
      if (key.kind != Kind::kKey) Fault(key.line, "expected a key or ']', not " + Shown(key));
      const Token value = Value(key, 2);
      for (std::size_t i = 0; i < count; ++i) {
        if (key.text != members[i].key) continue;
        if (members[i].value->line != 0)
          Fault(key.line, Quoted(key.text) + " twice in one " + what);
        if (value.kind == Kind::kOpen)
          Fault(value.line, "a list for " + Quoted(key.text) + ", which is a name");
        *members[i].value = value;
      }
    }
  }

  void ReadNode(int line) {
    Node node;
    node.line = line;
    const Member members[] = {{"id", &node.id}, {"label", &node.label}};
    Members(members, 2, "node");
    if (node.id.line == 0) Fault(line, "a node without an 'id'");
    nodes.push_back(node);
  }

  void ReadEdge(int line) {
    Edge edge;
    edge.line = line;
    const Member members[] = {{"source", &edge.source}, {"target", &edge.target}};
    Members(members, 2, "edge");
    if (edge.source.line == 0) Fault(line, "an edge without a 'source'");
    if (edge.target.line == 0) Fault(line, "an edge without a 'target'");
    edges.push_back(edge);
  }

  GmlLexer lexer_;
};

}  // namespace

bool ReadGmlGraph(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                  GraphFile& out, std::string& message) {
  FileFault fault;
  NamedNodes graph;
  try {
    GmlParser parser(bytes);
    parser.ReadFile();
    if (parser.directed && !options.undirected)
      Fault(parser.directedLine, DirectedRefusal("'directed 1'"));
    for (const Node& node : parser.nodes) {
      const std::string id = TextOf(node.id);
      const std::string label = node.label.line != 0 ? TextOf(node.label) : id;
      if (!graph.Declare(KeyOf(node.id), label, node.line, fault)) Fault(fault.line, fault.what);
    }
    if (graph.Count() == 0) Fault(LastLineOf(bytes), "the graph has no nodes");
    for (const Edge& edge : parser.edges) {
      const uint8_t u = graph.Find(KeyOf(edge.source), edge.line, fault);
      const uint8_t v = u == 0 ? 0 : graph.Find(KeyOf(edge.target), edge.line, fault);
      if (v == 0 || !graph.Join(u, v, edge.line, fault)) Fault(fault.line, fault.what);
    }
  } catch (const GmlFault& gml) {
    message = FileMessage(name, gml.line, gml.what);
    return false;
  }
  graph.Finish(out);
  return true;
}
