// Graphviz DOT, read by a parser of its own: every message names its line,
// nothing is kept between two reads, and anything after the graph is refused.
// The grammar and the lexer are Graphviz's: [strict] graph [ID] { stmt_list },
// with node, edge and attribute statements, node lists, chains, subgraphs and
// ports, and what Graphviz refuses is refused. Attributes are read and
// ignored; a repeated edge is one edge. Node ids become vertex numbers
// through VertexIds (vertex_numbering.h).
#include <bit>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/named_nodes.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

// Subgraphs in subgraphs: the parser recurses, so its depth is bounded.
constexpr int kDeepestNesting = 100;

enum class Kind : uint8_t {
  kEnd,
  kId,
  // The keywords, never an id: not as a node, a port, a name or a value.
  kGraph,
  kDigraph,
  kStrict,
  kSubgraph,
  kNode,
  kEdge,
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
  std::string text;  // an id's text, quotes and escapes resolved; a keyword as written
  int line = 1;
};

struct Keyword {
  std::string_view word;
  Kind kind;
};

// Case-blind, as Graphviz reads them.
constexpr Keyword kKeywords[] = {
    {"graph", Kind::kGraph},       {"digraph", Kind::kDigraph}, {"strict", Kind::kStrict},
    {"subgraph", Kind::kSubgraph}, {"node", Kind::kNode},       {"edge", Kind::kEdge},
};

Kind KindOfName(std::string_view name) {
  for (const Keyword& keyword : kKeywords)
    if (SameWordIgnoringCase(name, keyword.word)) return keyword.kind;
  return Kind::kId;
}

bool IsIdStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsIdPart(unsigned char c) {
  return IsIdStart(c) || IsDigit(c);
}
// Graphviz's blanks; a vertical tab or a form feed is no blank to it.
bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The punctuation tokens, as written.
struct Punctuation {
  std::string_view text;
  Kind kind;
};

constexpr Punctuation kPunctuation[] = {
    {"{", Kind::kOpen},         {"}", Kind::kClose},     {"[", Kind::kOpenBracket},
    {"]", Kind::kCloseBracket}, {";", Kind::kSemicolon}, {",", Kind::kComma},
    {":", Kind::kColon},        {"=", Kind::kEquals},    {"--", Kind::kUndirected},
    {"->", Kind::kDirected},
};

// How a token reads in a message.
std::string Shown(const Token& token) {
  if (token.kind == Kind::kEnd) return "the end of the file";
  if (token.kind == Kind::kId) {
    if (token.form == IdForm::kHtml) return Quoted("<" + token.text + ">");
    if (token.form == IdForm::kQuoted) return Quoted("\"" + token.text + "\"");
    return Quoted(token.text);
  }
  for (const Punctuation& punctuation : kPunctuation)
    if (punctuation.kind == token.kind)
      return std::string("'").append(punctuation.text).append("'");
  return Quoted(token.text);  // a keyword, as written
}

// Thrown inside the reader only, caught at its top with the message made.
struct DotFault {
  int line;
  std::string what;
  DotRefusal refusal;
};

// The text is not DOT as Graphviz reads it.
[[noreturn]] void SyntaxFault(int line, std::string what) {
  throw DotFault{line, std::move(what), DotRefusal::kSyntax};
}

// DOT that Graphviz reads, perhaps with a warning, but no graph of ours.
[[noreturn]] void GraphFault(int line, std::string what) {
  throw DotFault{line, std::move(what), DotRefusal::kGraph};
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
      token.kind = KindOfName(token.text);
    } else if (c == '"' || c == '<') {
      ReadJoined(token);
    } else if (IsControlByte(c)) {
      SyntaxFault(line_, ControlCharacter(c) + " outside a quoted string");
    } else {
      SyntaxFault(line_, "unexpected character " + Quoted(bytes_.substr(at_, 1)));
    }
    return token;
  }

  int LastLine() const { return LastLineOf(bytes_); }

 private:
  static Kind SingleCharacter(unsigned char c) {
    for (const Punctuation& punctuation : kPunctuation)
      if (punctuation.text.size() == 1 && static_cast<unsigned char>(punctuation.text[0]) == c)
        return punctuation.kind;
    return Kind::kEnd;
  }

  char Peek(std::size_t ahead) const {
    return at_ + ahead < bytes_.size() ? bytes_[at_ + ahead] : '\0';
  }

  void Advance() {
    if (bytes_[at_] == '\n') ++line_;
    ++at_;
  }

  // A byte-order mark inside the file is a blank, as Graphviz reads it, unless
  // an id's character follows: then the mark's bytes begin that id.
  bool AtLoneByteOrderMark() const {
    return bytes_.substr(at_).starts_with(kByteOrderMark) &&
           !IsIdPart(static_cast<unsigned char>(Peek(kByteOrderMark.size())));
  }

  // Blanks, /* */ and // comments, and '#' comments (C preprocessor lines).
  void SkipBlanksAndComments() {
    while (at_ < bytes_.size()) {
      const auto c = static_cast<unsigned char>(bytes_[at_]);
      if (IsBlank(c)) {
        Advance();
      } else if (c == '#') {
        at_ = HashCommentEnd(bytes_, at_);
      } else if (c == '/' && Peek(1) == '/') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
      } else if (c == '/' && Peek(1) == '*') {
        const int opened = line_;
        at_ += 2;
        while (at_ < bytes_.size() && !(bytes_[at_] == '*' && Peek(1) == '/')) Advance();
        if (at_ == bytes_.size()) SyntaxFault(opened, "comment '/*' not closed");
        at_ += 2;
      } else if (AtLoneByteOrderMark()) {
        at_ += kByteOrderMark.size();
      } else {
        break;
      }
    }
  }

  // [-] ( . digits | digits [ . digits ] ), not followed by a letter or digit.
  // Graphviz splits a number run into a letter or a second point in two, with
  // a warning; that guess is refused here.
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
      const std::string what = Quoted(bytes_.substr(start, end - start)) + " is not a DOT id";
      if (digits) GraphFault(line_, what);
      SyntaxFault(line_, what);
    }
    token.text = bytes_.substr(start, end - start);
  }

  // A quoted or HTML id, and any more joined to it by '+': "a" + <b> is "ab",
  // a string like any quoted one.
  void ReadJoined(Token& token) {
    for (bool first = true;; first = false) {
      const IdForm form = bytes_[at_] == '"' ? IdForm::kQuoted : IdForm::kHtml;
      if (form == IdForm::kQuoted) {
        ReadQuoted(token.text);
      } else {
        ReadHtml(token.text);
      }
      token.form = first ? form : IdForm::kQuoted;
      const std::size_t after = at_;
      const int afterLine = line_;
      SkipBlanksAndComments();
      if (at_ < bytes_.size() && bytes_[at_] == '+') {
        ++at_;
        SkipBlanksAndComments();
        if (at_ == bytes_.size() || (bytes_[at_] != '"' && bytes_[at_] != '<'))
          SyntaxFault(line_, "'+' not followed by a quoted string");
        continue;
      }
      at_ = after;
      line_ = afterLine;
      return;
    }
  }

  // "..." with \" for a quote and a backslash-newline left out. A backslash
  // pair is one escaped backslash, so "C:\\" ends at its quote.
  void ReadQuoted(std::string& text) {
    const int opened = line_;
    ++at_;  // the opening quote
    for (;;) {
      if (at_ == bytes_.size()) SyntaxFault(opened, "string '\"' not closed");
      const char c = bytes_[at_];
      if (c == '"') break;
      if (c == '\\' && Peek(1) == '\\') {  // kept as written, and no escape for what follows
        text += "\\\\";
        at_ += 2;
      } else if (c == '\\' && Peek(1) == '"') {
        text += '"';
        at_ += 2;
      } else if (c == '\\' && Peek(1) == '\n') {
        at_ += 1;
        Advance();
      } else if (c == '\\' && Peek(1) == '\r' && Peek(2) == '\n') {
        at_ += 2;
        Advance();
      } else {
        text += c;
        Advance();
      }
    }
    ++at_;  // the closing quote
  }

  // <...> with its angle brackets balanced.
  void ReadHtml(std::string& text) {
    const int opened = line_;
    int depth = 0;
    const std::size_t start = at_ + 1;
    do {
      if (at_ == bytes_.size()) SyntaxFault(opened, "'<' not closed");
      if (bytes_[at_] == '<') ++depth;
      if (bytes_[at_] == '>') --depth;
      Advance();
    } while (depth > 0);
    text += bytes_.substr(start, at_ - 1 - start);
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
  // `digraphs`: a digraph is read, every arc as an edge.
  DotParser(std::string_view bytes, Graph& graph, VertexIds& ids, bool digraphs)
      : lexer_(bytes), graph_(graph), ids_(ids), digraphs_(digraphs) {}

  // The whole file: one graph and nothing after it. Returns the nodes named.
  VertexSet ReadFile(int& closingLine) {
    Token token = Take();
    if (token.kind == Kind::kStrict) token = Take();
    if (token.kind == Kind::kDigraph && !digraphs_)
      GraphFault(token.line, DirectedRefusal("'digraph'"));
    directed_ = token.kind == Kind::kDigraph;
    if (token.kind != Kind::kGraph && !directed_)
      SyntaxFault(token.line, "expected 'graph' where the file has " + Shown(token));
    if (Look().kind == Kind::kId) Take();  // the graph's name
    Expect(Kind::kOpen, "'{'");
    VertexSet nodes{};
    closingLine = Statements(nodes, 0);
    // Graphviz stops at the closing brace and reads no further, so whatever
    // follows is refused as more than one graph, even when it is no DOT.
    Token after;
    try {
      after = Take();
    } catch (DotFault& fault) {
      fault.refusal = DotRefusal::kGraph;
      throw;
    }
    if (after.kind != Kind::kEnd)
      GraphFault(after.line, Shown(after) + " after the end of the graph");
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
      SyntaxFault(token.line, std::string("expected ") + what + ", not " + Shown(token));
    return token;
  }

  // Statements up to and including the closing '}'; returns that brace's line.
  // One ';' may end each statement; a ';' alone is no statement.
  int Statements(VertexSet& nodes, int depth) {
    for (;;) {
      const Token& next = Look();
      if (next.kind == Kind::kClose) return Take().line;
      if (next.kind == Kind::kEnd)
        SyntaxFault(lexer_.LastLine(), "'}' missing at the end of the file");
      Statement(nodes, depth);
      if (Look().kind == Kind::kSemicolon) Take();
    }
  }

  void Statement(VertexSet& nodes, int depth) {
    Token token = Take();
    switch (token.kind) {
      case Kind::kGraph:
      case Kind::kNode:
      case Kind::kEdge:
        AttributeStatement(token);
        return;
      case Kind::kSubgraph:
      case Kind::kOpen: {
        const VertexSet operand = Subgraph(token, depth);
        Join(nodes, operand);
        EdgesFrom(operand, nodes, depth);
        return;
      }
      case Kind::kId:
        break;
      default:
        SyntaxFault(token.line, "unexpected " + Shown(token));
    }
    if (Look().kind == Kind::kEquals) {  // a graph attribute, ID = ID
      Take();
      Value();
      return;
    }
    const VertexSet operand = NodeList(token);
    Join(nodes, operand);
    EdgesFrom(operand, nodes, depth);
  }

  // graph|node|edge [NAME =] [ ... ]: Graphviz takes the name of an attribute
  // macro, which it warns it has not got, and the list all the same.
  void AttributeStatement(const Token& keyword) {
    if (Look().kind == Kind::kId) {
      const Token name = Take();
      if (Look().kind != Kind::kEquals)
        SyntaxFault(name.line, "expected '[' after " + Shown(keyword) + ", not " + Shown(name));
      Take();
    }
    if (Look().kind != Kind::kOpenBracket)
      SyntaxFault(Look().line, "expected '[' after " + Shown(keyword) + ", not " + Shown(Look()));
    Attributes();
  }

  // After a node list or subgraph: a chain of edges, then attributes, or attributes alone.
  void EdgesFrom(VertexSet from, VertexSet& nodes, int depth) {
    while (Look().kind == Kind::kUndirected || Look().kind == Kind::kDirected) {
      const Token op = Take();
      if (op.kind == Kind::kDirected && !directed_)
        SyntaxFault(op.line, "'->' in an undirected graph (write '--')");
      if (op.kind == Kind::kUndirected && directed_)
        SyntaxFault(op.line, "'--' in a digraph (write '->')");
      Token token = Take();
      VertexSet to{};
      if (token.kind == Kind::kSubgraph || token.kind == Kind::kOpen) {
        to = Subgraph(token, depth);
      } else if (token.kind == Kind::kId) {
        to = NodeList(token);
      } else {
        SyntaxFault(token.line,
                    "expected a node or a subgraph after " + Shown(op) + ", not " + Shown(token));
      }
      Join(nodes, to);
      Connect(from, to, op.line);
      from = to;
    }
    if (Look().kind == Kind::kOpenBracket) Attributes();
  }

  // Nodes joined by commas, "1, 2 -- 3": an edge's end like a subgraph's nodes.
  VertexSet NodeList(const Token& first) {
    VertexSet list{};
    Insert(list, Node(first));
    while (Look().kind == Kind::kComma) {
      Take();
      Insert(list, Node(Expect(Kind::kId, "a node after ','")));
    }
    return list;
  }

  // Every node of `from` with every node of `to`, as Graphviz joins subgraphs:
  // a node in both would be joined to itself. Each row takes the other set
  // whole, so a hostile file of large subgraphs costs a pass over 32 bytes a row.
  void Connect(const VertexSet& from, const VertexSet& to, int line) {
    for (int i = 0; i < 32; ++i) {
      const auto both = static_cast<unsigned>(from.bits[i] & to.bits[i]);
      if (both != 0)
        GraphFault(line, "a self-loop at node " + VertexIds::Shown(ids_.Id(static_cast<uint8_t>(
                                                      i * 8 + std::countr_zero(both)))));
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
      GraphFault(token.line, "node " + Shown(token) + " would be a 256th vertex (at most 255)");
    return number;
  }

  // [subgraph [ID]] { statements }. A name given again opens the same
  // subgraph: its nodes are those of every body so far.
  VertexSet Subgraph(const Token& first, int depth) {
    if (depth >= kDeepestNesting) GraphFault(first.line, "subgraphs nested too deep");
    std::string name;
    bool named = false;
    if (first.kind != Kind::kOpen) {
      if (Look().kind == Kind::kId) {
        name = Take().text;
        named = true;
      }
      const Token open = Take();
      if (open.kind != Kind::kOpen)
        SyntaxFault(open.line, std::string("expected '{' after 'subgraph") +
                                   (named ? " NAME" : "") + "', not " + Shown(open));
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

  // One or more [ name = value, ... ] lists, read and ignored. Each pair may
  // end with one ';' or ','.
  void Attributes() {
    while (Look().kind == Kind::kOpenBracket) {
      Take();
      for (;;) {
        const Token name = Take();
        if (name.kind == Kind::kCloseBracket) break;
        if (name.kind != Kind::kId)
          SyntaxFault(name.line, "expected an attribute or ']', not " + Shown(name));
        const Token equals = Take();
        if (equals.kind != Kind::kEquals)
          SyntaxFault(equals.line,
                      "expected '=' after the attribute " + Shown(name) + ", not " + Shown(equals));
        Value();
        if (Look().kind == Kind::kSemicolon || Look().kind == Kind::kComma) Take();
      }
    }
  }

  // The value after '=', an id of any form.
  void Value() {
    const Token value = Take();
    if (value.kind != Kind::kId)
      SyntaxFault(value.line, "expected a value after '=', not " + Shown(value));
  }

  DotLexer lexer_;
  Graph& graph_;
  VertexIds& ids_;
  bool digraphs_;
  bool directed_ = false;
  Token look_;
  bool hasLook_ = false;
  std::unordered_map<std::string, VertexSet> subgraphs_;
};

}  // namespace

bool ReadDotGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                  std::string& message, DotRefusal* refusal, bool digraphs) {
  DotRefusal ignored = DotRefusal::kNone;
  DotRefusal& why = refusal != nullptr ? *refusal : ignored;
  why = DotRefusal::kNone;
  int closingLine = 1;
  VertexIds ids;
  try {
    DotParser parser(bytes, out.graph, ids, digraphs);
    parser.ReadFile(closingLine);
  } catch (const DotFault& fault) {
    message = FileMessage(name, fault.line, fault.what);
    why = fault.refusal;
    ClearGraph(out.graph);
    return false;
  }
  const int count = ids.Renumber(out.graph, out.names);
  if (count == 0) {
    message = FileMessage(name, closingLine, "the graph has no nodes");
    why = DotRefusal::kGraph;
    return false;
  }
  out.vertexCount = static_cast<uint8_t>(count);
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}

// DOT starts with a comment or one of its graph keywords ("graph [" is GML's
// start, never DOT's). Blanks and '#' lines are passed over before the look.
bool LooksLikeDot(std::string_view text) {
  if (text.starts_with('/')) return true;
  std::size_t end = 0;
  while (end < text.size() &&
         ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z')))
    ++end;
  const std::string_view word = text.substr(0, end);
  if (SameWordIgnoringCase(word, "strict") || SameWordIgnoringCase(word, "digraph")) return true;
  if (!SameWordIgnoringCase(word, "graph")) return false;
  while (end < text.size() && IsTextBlank(static_cast<unsigned char>(text[end]))) ++end;
  return end == text.size() || text[end] != '[';
}
