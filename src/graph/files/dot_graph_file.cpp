// Graphviz DOT, read by a parser of its own: every message names its line,
// nothing is kept between two reads, and anything after the graph is refused.
// The grammar is Graphviz's: [strict] graph [ID] { stmt_list }, with node,
// edge and attribute statements, chains, subgraphs and ports. Attributes are
// read and ignored; a repeated edge is one edge. Node ids become vertex
// numbers through VertexIds (vertex_numbering.h).
#include <bit>
#include <string>
#include <unordered_map>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

// Subgraphs in subgraphs: the parser recurses, so its depth is bounded.
constexpr int kDeepestNesting = 100;

enum class Kind : uint8_t {
  kEnd,
  kId,
  kOpen,          // {
  kClose,         // }
  kOpenBracket,   // [
  kCloseBracket,  // ]
  kSemicolon,
  kComma,
  kColon,
  kEquals,
  kUndirected,  // --
  kDirected,    // ->
};

enum class IdForm : uint8_t { kPlain, kNumeral, kQuoted, kHtml };

struct Token {
  Kind kind = Kind::kEnd;
  IdForm form = IdForm::kPlain;
  std::string text;  // an id's text, quotes and escapes resolved
  int line = 1;
};

bool IsIdStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsIdPart(unsigned char c) {
  return IsIdStart(c) || IsDigit(c);
}
bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsKeyword(const Token& token, std::string_view keyword) {
  return token.kind == Kind::kId && token.form == IdForm::kPlain &&
         SameWordIgnoringCase(token.text, keyword);
}

bool IsAnyKeyword(const Token& token) {
  for (const std::string_view keyword : {"node", "edge", "graph", "digraph", "subgraph", "strict"})
    if (IsKeyword(token, keyword)) return true;
  return false;
}

// How a token reads in a message.
std::string Shown(const Token& token) {
  switch (token.kind) {
    case Kind::kEnd:
      return "the end of the file";
    case Kind::kId:
      if (token.form == IdForm::kHtml) return Quoted("<" + token.text + ">");
      if (token.form == IdForm::kQuoted) return Quoted("\"" + token.text + "\"");
      return Quoted(token.text);
    case Kind::kOpen:
      return "'{'";
    case Kind::kClose:
      return "'}'";
    case Kind::kOpenBracket:
      return "'['";
    case Kind::kCloseBracket:
      return "']'";
    case Kind::kSemicolon:
      return "';'";
    case Kind::kComma:
      return "','";
    case Kind::kColon:
      return "':'";
    case Kind::kEquals:
      return "'='";
    case Kind::kUndirected:
      return "'--'";
    case Kind::kDirected:
      return "'->'";
  }
  return "?";
}

// Thrown inside the reader only, caught at its top with the message made.
struct DotFault {
  int line;
  std::string what;
};

[[noreturn]] void Fault(int line, std::string what) {
  throw DotFault{line, std::move(what)};
}

class DotLexer {
 public:
  explicit DotLexer(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  }

  Token Next() {
    SkipBlanksAndComments();
    Token token;
    token.line = line_;
    if (at_ == bytes_.size()) return token;
    const auto c = static_cast<unsigned char>(bytes_[at_]);
    if (const Kind single = SingleCharacter(c); single != Kind::kEnd) {
      ++at_;
      token.kind = single;
      return token;
    }
    token.kind = Kind::kId;
    if (c == '-' && Peek(1) == '-') {
      at_ += 2;
      token.kind = Kind::kUndirected;
    } else if (c == '-' && Peek(1) == '>') {
      at_ += 2;
      token.kind = Kind::kDirected;
    } else if (IsDigit(c) || c == '.' || c == '-') {
      ReadNumeral(token);
    } else if (IsIdStart(c)) {
      const std::size_t start = at_;
      while (at_ < bytes_.size() && IsIdPart(static_cast<unsigned char>(bytes_[at_]))) ++at_;
      token.text = bytes_.substr(start, at_ - start);
    } else if (c == '"') {
      ReadQuoted(token);
    } else if (c == '<') {
      ReadHtml(token);
    } else {
      Fault(line_, "unexpected character " + Quoted(bytes_.substr(at_, 1)));
    }
    return token;
  }

  int LastLine() const { return LastLineOf(bytes_); }

 private:
  static Kind SingleCharacter(unsigned char c) {
    switch (c) {
      case '{':
        return Kind::kOpen;
      case '}':
        return Kind::kClose;
      case '[':
        return Kind::kOpenBracket;
      case ']':
        return Kind::kCloseBracket;
      case ';':
        return Kind::kSemicolon;
      case ',':
        return Kind::kComma;
      case ':':
        return Kind::kColon;
      case '=':
        return Kind::kEquals;
      default:
        return Kind::kEnd;
    }
  }

  char Peek(std::size_t ahead) const {
    return at_ + ahead < bytes_.size() ? bytes_[at_ + ahead] : '\0';
  }

  void Advance() {
    if (bytes_[at_] == '\n') ++line_;
    ++at_;
  }

  // Blanks, /* */ and // comments, and lines starting with '#' (C preprocessor output).
  void SkipBlanksAndComments() {
    while (at_ < bytes_.size()) {
      const auto c = static_cast<unsigned char>(bytes_[at_]);
      const bool lineStart = at_ == 0 || bytes_[at_ - 1] == '\n' ||
                             (at_ == kByteOrderMark.size() && bytes_.starts_with(kByteOrderMark));
      if (IsBlank(c)) {
        Advance();
      } else if ((c == '#' && lineStart) || (c == '/' && Peek(1) == '/')) {
        while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
      } else if (c == '/' && Peek(1) == '*') {
        const int opened = line_;
        at_ += 2;
        while (at_ < bytes_.size() && !(bytes_[at_] == '*' && Peek(1) == '/')) Advance();
        if (at_ == bytes_.size()) Fault(opened, "comment '/*' not closed");
        at_ += 2;
      } else {
        break;
      }
    }
  }

  // [-] ( . digits | digits [ . digits ] ), not followed by a letter or digit.
  void ReadNumeral(Token& token) {
    token.form = IdForm::kNumeral;
    const std::size_t start = at_;
    if (bytes_[at_] == '-') ++at_;
    bool digits = false;
    bool point = false;
    while (at_ < bytes_.size()) {
      const auto c = static_cast<unsigned char>(bytes_[at_]);
      if (IsDigit(c)) {
        digits = true;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
      ++at_;
    }
    std::size_t end = at_;
    const bool glued = at_ < bytes_.size() &&
                       (IsIdPart(static_cast<unsigned char>(bytes_[at_])) || bytes_[at_] == '.');
    if (!digits || glued) {
      while (end < bytes_.size() &&
             (IsIdPart(static_cast<unsigned char>(bytes_[end])) || bytes_[end] == '.'))
        ++end;
      Fault(line_, Quoted(bytes_.substr(start, end - start)) + " is not a DOT id");
    }
    token.text = bytes_.substr(start, end - start);
  }

  // "..." with \" for a quote and a backslash-newline left out; "a" + "b" joins.
  // A backslash pair is one escaped backslash, so "C:\\" ends at its quote.
  void ReadQuoted(Token& token) {
    token.form = IdForm::kQuoted;
    for (;;) {
      const int opened = line_;
      ++at_;  // the opening quote
      for (;;) {
        if (at_ == bytes_.size()) Fault(opened, "string '\"' not closed");
        const char c = bytes_[at_];
        if (c == '"') break;
        if (c == '\\' && Peek(1) == '\\') {  // kept as written, and no escape for what follows
          token.text += "\\\\";
          at_ += 2;
        } else if (c == '\\' && Peek(1) == '"') {
          token.text += '"';
          at_ += 2;
        } else if (c == '\\' && Peek(1) == '\n') {
          at_ += 1;
          Advance();
        } else if (c == '\\' && Peek(1) == '\r' && Peek(2) == '\n') {
          at_ += 2;
          Advance();
        } else {
          token.text += c;
          Advance();
        }
      }
      ++at_;  // the closing quote
      const std::size_t after = at_;
      const int afterLine = line_;
      SkipBlanksAndComments();
      if (at_ < bytes_.size() && bytes_[at_] == '+') {
        ++at_;
        SkipBlanksAndComments();
        if (at_ == bytes_.size() || bytes_[at_] != '"')
          Fault(line_, "'+' not followed by a quoted string");
        continue;
      }
      at_ = after;
      line_ = afterLine;
      return;
    }
  }

  // <...> with its angle brackets balanced.
  void ReadHtml(Token& token) {
    token.form = IdForm::kHtml;
    const int opened = line_;
    int depth = 0;
    const std::size_t start = at_ + 1;
    do {
      if (at_ == bytes_.size()) Fault(opened, "'<' not closed");
      if (bytes_[at_] == '<') ++depth;
      if (bytes_[at_] == '>') --depth;
      Advance();
    } while (depth > 0);
    token.text = bytes_.substr(start, at_ - 1 - start);
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// One member bit per vertex 1..255, as in the graph's rows.
void Insert(VertexSet& set, uint8_t v) {
  set.bits[v >> 3] |= static_cast<uint8_t>(1u << (v & 7));
}
void Join(VertexSet& into, const VertexSet& from) {
  for (int i = 0; i < 32; ++i) into.bits[i] |= from.bits[i];
}

class DotParser {
 public:
  DotParser(std::string_view bytes, Graph& graph, VertexIds& ids)
      : lexer_(bytes), graph_(graph), ids_(ids) {}

  // The whole file: one graph and nothing after it. Returns the nodes named.
  VertexSet ReadFile(int& closingLine) {
    Token token = Take();
    if (IsKeyword(token, "strict")) token = Take();
    if (IsKeyword(token, "digraph"))
      Fault(token.line, "a digraph: graphroute's graphs are undirected (write 'graph' and '--')");
    if (!IsKeyword(token, "graph"))
      Fault(token.line, "expected 'graph' where the file has " + Shown(token));
    if (Look().kind == Kind::kId && !IsAnyKeyword(Look())) Take();  // the graph's name
    Expect(Kind::kOpen, "'{'");
    VertexSet nodes{};
    closingLine = Statements(nodes, 0);
    const Token after = Take();
    if (after.kind != Kind::kEnd) Fault(after.line, Shown(after) + " after the end of the graph");
    return nodes;
  }

 private:
  Token Take() {
    if (!hasLook_) return lexer_.Next();
    hasLook_ = false;
    return std::move(look_);
  }
  const Token& Look() {
    if (!hasLook_) {
      look_ = lexer_.Next();
      hasLook_ = true;
    }
    return look_;
  }
  Token Expect(Kind kind, const char* what) {
    Token token = Take();
    if (token.kind != kind)
      Fault(token.line, std::string("expected ") + what + ", not " + Shown(token));
    return token;
  }

  // Statements up to and including the closing '}'; returns that brace's line.
  int Statements(VertexSet& nodes, int depth) {
    for (;;) {
      const Token& next = Look();
      if (next.kind == Kind::kClose) return Take().line;
      if (next.kind == Kind::kEnd) Fault(lexer_.LastLine(), "'}' missing at the end of the file");
      if (next.kind == Kind::kSemicolon) {
        Take();
        continue;
      }
      Statement(nodes, depth);
    }
  }

  void Statement(VertexSet& nodes, int depth) {
    Token token = Take();
    if (IsKeyword(token, "graph") || IsKeyword(token, "node") || IsKeyword(token, "edge")) {
      if (Look().kind != Kind::kOpenBracket)
        Fault(Look().line, "expected '[' after " + Shown(token) + ", not " + Shown(Look()));
      Attributes();
      return;
    }
    if (IsKeyword(token, "subgraph") || token.kind == Kind::kOpen) {
      const VertexSet operand = Subgraph(token, depth);
      Join(nodes, operand);
      EdgesFrom(operand, nodes, depth);
      return;
    }
    if (token.kind != Kind::kId || IsAnyKeyword(token))
      Fault(token.line, "unexpected " + Shown(token));
    if (Look().kind == Kind::kEquals) {  // a graph attribute, ID = ID
      Take();
      const Token value = Take();
      if (value.kind != Kind::kId || IsAnyKeyword(value))
        Fault(value.line, "expected a value after '=', not " + Shown(value));
      return;
    }
    VertexSet operand{};
    Insert(operand, Node(token));
    Join(nodes, operand);
    EdgesFrom(operand, nodes, depth);
  }

  // After a node or subgraph: a chain of edges, then attributes, or attributes alone.
  void EdgesFrom(VertexSet from, VertexSet& nodes, int depth) {
    while (Look().kind == Kind::kUndirected || Look().kind == Kind::kDirected) {
      const Token op = Take();
      if (op.kind == Kind::kDirected) Fault(op.line, "'->' in an undirected graph (write '--')");
      Token token = Take();
      VertexSet to{};
      if (IsKeyword(token, "subgraph") || token.kind == Kind::kOpen) {
        to = Subgraph(token, depth);
      } else if (token.kind == Kind::kId && !IsAnyKeyword(token)) {
        Insert(to, Node(token));
      } else {
        Fault(token.line, "expected a node or a subgraph after '--', not " + Shown(token));
      }
      Join(nodes, to);
      Connect(from, to, op.line);
      from = to;
    }
    if (Look().kind == Kind::kOpenBracket) Attributes();
  }

  // Every node of `from` with every node of `to`, as Graphviz joins subgraphs:
  // a node in both would be joined to itself. Each row takes the other set
  // whole, so a hostile file of large subgraphs costs a pass over 32 bytes a row.
  void Connect(const VertexSet& from, const VertexSet& to, int line) {
    for (int i = 0; i < 32; ++i) {
      const auto both = static_cast<unsigned>(from.bits[i] & to.bits[i]);
      if (both != 0)
        Fault(line,
              "a self-loop at node " +
                  VertexIds::Shown(ids_.Id(static_cast<uint8_t>(i * 8 + std::countr_zero(both)))));
    }
    JoinRows(from, to);
    JoinRows(to, from);
  }

  // Every vertex of `rows` gains all of `ends` as neighbours.
  void JoinRows(const VertexSet& rows, const VertexSet& ends) {
    for (int i = 0; i < 32; ++i) {
      for (unsigned byte = rows.bits[i]; byte != 0; byte &= byte - 1)
        Join(Row(graph_, static_cast<uint8_t>(i * 8 + std::countr_zero(byte))), ends);
    }
  }

  // A node id and its port, if any: the node's vertex number.
  uint8_t Node(const Token& token) {
    const uint8_t vertex = VertexNumber(token);
    if (Look().kind == Kind::kColon) {
      Take();
      Expect(Kind::kId, "a port after ':'");
      if (Look().kind == Kind::kColon) {
        Take();
        Expect(Kind::kId, "a compass point after ':'");
      }
    }
    return vertex;
  }

  // Node ids are Graphviz's: "7" and 7 are one node, 07 and 7.0 are others.
  // Until the file is read, a node's number is its place in order of first appearance.
  uint8_t VertexNumber(const Token& token) {
    const uint8_t number = ids_.Add(token.text);
    if (number == 0)
      Fault(token.line, "node " + Shown(token) + " would be a 256th vertex (at most 255)");
    return number;
  }

  // [subgraph [ID]] { statements }. A name given again opens the same
  // subgraph: its nodes are those of every body so far.
  VertexSet Subgraph(const Token& first, int depth) {
    if (depth >= kDeepestNesting) Fault(first.line, "subgraphs nested too deep");
    std::string name;
    bool named = false;
    if (first.kind != Kind::kOpen) {
      if (Look().kind == Kind::kId && !IsAnyKeyword(Look())) {
        name = Take().text;
        named = true;
      }
      const Token open = Take();
      if (open.kind != Kind::kOpen)
        Fault(open.line, std::string("expected '{' after 'subgraph") + (named ? " NAME" : "") +
                             "', not " + Shown(open));
    }
    VertexSet inside{};
    Statements(inside, depth + 1);
    if (!named) return inside;
    VertexSet& nodes = Named(name);
    Join(nodes, inside);
    return nodes;
  }

  // A hostile file may name tens of thousands of subgraphs, so names are hashed.
  VertexSet& Named(const std::string& name) { return subgraphs_[name]; }

  // One or more [ name = value, ... ] lists, read and ignored.
  void Attributes() {
    while (Look().kind == Kind::kOpenBracket) {
      Take();
      for (;;) {
        Token token = Take();
        if (token.kind == Kind::kCloseBracket) break;
        if (token.kind == Kind::kSemicolon || token.kind == Kind::kComma) continue;
        if (token.kind != Kind::kId || IsAnyKeyword(token))
          Fault(token.line, "expected an attribute or ']', not " + Shown(token));
        if (Look().kind == Kind::kEquals) {
          Take();
          const Token value = Take();
          if (value.kind != Kind::kId || IsAnyKeyword(value))
            Fault(value.line, "expected a value after '=', not " + Shown(value));
        }
      }
    }
  }

  DotLexer lexer_;
  Graph& graph_;
  VertexIds& ids_;
  Token look_;
  bool hasLook_ = false;
  std::unordered_map<std::string, VertexSet> subgraphs_;
};

}  // namespace

bool ReadDotGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                  std::string& message) {
  int closingLine = 1;
  VertexIds ids;
  try {
    DotParser parser(bytes, out.graph, ids);
    parser.ReadFile(closingLine);
  } catch (const DotFault& fault) {
    message = FileMessage(name, fault.line, fault.what);
    ClearGraph(out.graph);
    return false;
  }
  const int count = ids.Renumber(out.graph, out.names);
  if (count == 0) {
    message = FileMessage(name, closingLine, "the graph has no nodes");
    return false;
  }
  out.vertexCount = static_cast<uint8_t>(count);
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
