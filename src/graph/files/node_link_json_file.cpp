// NetworkX's node-link JSON (node_link_data, json_graph): one object,
//
//   {"directed": false, "multigraph": false, "graph": {},
//    "nodes": [{"id": "Myriel"}, ...],
//    "links": [{"source": "Napoleon", "target": "Myriel", "value": 1}, ...]}
//
// "edges" in the place of "links", as newer NetworkX names them. A node's id,
// a string or a whole number, is its name and what the links refer to (7 and
// "7" are two ids, as in Python). Everything else is read and passed over.
//
// The file goes through nlohmann-json's event parser: it keeps nothing of
// what is passed over, and the events come in the file's order, so each can
// be given the line it stands on.
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "graph/files/file_messages.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/graph_file_format.h"
#include "graph/files/named_nodes.h"
#include "platform/console/outside_text.h"

namespace {

using Json = nlohmann::json;

// The file's bytes, counting the line ends the parser has read past.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, int* line) : at_(at), line_(line) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    if (*at_ == '\n') ++*line_;
    ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  int* line_;
};

// What an id is: a string, a whole number, or neither (no id of a node).
struct Scalar {
  enum class Kind : uint8_t { kNone, kString, kInteger, kOther } kind = Kind::kNone;
  std::string text;
  int line = 0;
};

struct Node {
  Scalar id;
  int line = 0;
};

struct Link {
  Scalar source;
  Scalar target;
  int line = 0;
};

// An id as links refer to it, a string in quotes so that 7 and "7" stay two;
// false for one that is neither a string nor a whole number.
bool KeyOf(const Scalar& id, std::string& key, FileFault& fault) {
  if (id.kind == Scalar::Kind::kString) {
    key.assign(1, '"').append(id.text).push_back('"');
    return true;
  }
  if (id.kind == Scalar::Kind::kInteger) {
    key = id.text;
    return true;
  }
  fault = {id.line, Quoted(id.text) + " is no id: an id is a string or a whole number"};
  return false;
}

enum class Section : uint8_t { kNone, kNodes, kLinks };

// The events of the whole file. Depth 1 is the top object's members, 2 the
// entries of "nodes" and "links", 3 the members of one entry.
class NodeLinkEvents : public nlohmann::json_sax<Json> {
 public:
  NodeLinkEvents(std::string_view bytes, const int& line) : bytes_(bytes), line_(line) {}

  bool directed = false;
  int directedLine = 0;
  bool sawNodes = false;
  bool sawLinks = false;
  // Nodes are declared as they come, and links joined once every node has
  // come: a file that names its links first has them kept until then.
  NamedNodes graph;
  std::vector<Link> linksBeforeNodes;
  FileFault fault;

  bool JoinLink(const Link& link) {
    if (!KeyOf(link.source, key_, fault)) return false;
    // NetworkX writes each node's links together: one look-up for the run.
    if (key_ != sourceKey_) {
      source_ = graph.Find(key_, link.source.line, fault);
      sourceKey_ = source_ != 0 ? key_ : std::string();
    }
    const uint8_t u = source_;
    if (u == 0 || !KeyOf(link.target, key_, fault)) return false;
    const uint8_t v = graph.Find(key_, link.target.line, fault);
    return v != 0 && graph.Join(u, v, link.line, fault);
  }

  bool null() override { return Value(Scalar::Kind::kOther, "null"); }
  bool boolean(bool value) override {
    if (depth_ == 1 && topKey_ == "directed") {
      directed = value;
      directedLine = keyLine_;
    }
    return Value(Scalar::Kind::kOther, value ? "true" : "false");
  }
  bool number_integer(number_integer_t value) override {
    return Value(Scalar::Kind::kInteger, std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Value(Scalar::Kind::kInteger, std::to_string(value));
  }
  bool number_float(number_float_t, const string_t& text) override {
    return Value(Scalar::Kind::kOther, text);
  }
  bool string(string_t& value) override { return Value(Scalar::Kind::kString, value); }
  bool binary(binary_t&) override { return Value(Scalar::Kind::kOther, "binary"); }

  bool start_object(std::size_t) override {
    if (depth_ == 0) {
      top_ = true;
    } else if (depth_ == 1) {
      if (!TopValue(false)) return false;
    } else if (depth_ == 2 && section_ != Section::kNone) {
      if (section_ == Section::kNodes) {
        node_.id.kind = Scalar::Kind::kNone;
        node_.line = line_;
      } else {
        link_.source.kind = Scalar::Kind::kNone;
        link_.target.kind = Scalar::Kind::kNone;
        link_.line = line_;
      }
    } else if (depth_ == 3 && member_ != nullptr) {
      return Fail(keyLine_, "an object for " + Quoted(memberKey_) + ", which is a name");
    }
    ++depth_;
    return true;
  }

  bool key(string_t& key) override {
    if (depth_ == 1) {
      topKey_ = key;
      keyLine_ = line_;
      for (const std::string_view twice : {"directed", "nodes", "links", "edges"})
        if (key == twice && !seenTopKeys_.insert(key).second)
          return Fail(line_, Quoted(key) + " twice in the object");
    } else if (depth_ == 3 && section_ != Section::kNone) {
      // The other members, most of a large file's, are passed over unkept.
      member_ = Member(key);
      if (member_ == nullptr) return true;
      memberKey_ = key;
      keyLine_ = line_;
      if (member_->kind != Scalar::Kind::kNone)
        return Fail(line_, Quoted(key) + " twice in one " + EntryWord());
    }
    return true;
  }

  bool end_object() override {
    --depth_;
    if (depth_ == 2 && section_ != Section::kNone) return EntryDone();
    if (depth_ == 1) AfterTopValue();
    return true;
  }

  bool start_array(std::size_t) override {
    if (depth_ == 0) return Fail(line_, kNotAnObject);
    if (depth_ == 1 && !TopValue(true)) return false;
    if (depth_ == 2 && section_ != Section::kNone)
      return Fail(line_, std::string("a ") + EntryWord() + " that is not an object");
    if (depth_ == 3 && member_ != nullptr)
      return Fail(keyLine_, "an array for " + Quoted(memberKey_) + ", which is a name");
    ++depth_;
    return true;
  }

  bool end_array() override {
    --depth_;
    if (depth_ == 1) {
      if (section_ == Section::kNodes) nodesDone_ = true;
      AfterTopValue();
    }
    return true;
  }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // The parser has read `position` bytes, the last the one it stopped at.
    int line = 1;
    for (std::size_t i = 0; i + 1 < position && i < bytes_.size(); ++i) line += bytes_[i] == '\n';
    std::string_view what = error.what();
    const std::size_t syntax = what.find("syntax error");
    what = syntax == std::string_view::npos ? "" : what.substr(syntax);
    if (what.size() > 120) what = what.substr(0, 120);
    return Fail(line, what.empty() ? "not JSON" : "not JSON: " + CleanOutsideText(what));
  }

  bool Top() const { return top_; }

 private:
  static constexpr const char* kNotAnObject =
      "not node-link JSON: the file is not one object with \"nodes\" and \"links\"";

  bool Fail(int line, std::string what) {
    fault = {line, std::move(what)};
    return false;
  }

  const char* EntryWord() const { return section_ == Section::kNodes ? "node" : "link"; }

  Scalar* Member(const std::string& key) {
    if (section_ == Section::kNodes) return key == "id" ? &node_.id : nullptr;
    if (key == "source") return &link_.source;
    if (key == "target") return &link_.target;
    return nullptr;
  }

  // A scalar value wherever it stands.
  bool Value(Scalar::Kind kind, std::string_view text) {
    if (depth_ == 3) {
      if (member_ != nullptr) {
        member_->kind = kind;
        member_->text.assign(text);
        member_->line = keyLine_;
        member_ = nullptr;
      }
      return true;
    }
    if (depth_ == 0) return Fail(line_, kNotAnObject);
    if (depth_ == 1) {
      if (topKey_ == "directed" && text != "true" && text != "false")
        return Fail(keyLine_, "\"directed\" is true or false, not " + Quoted(text));
      if (!TopValue(false)) return false;
      AfterTopValue();
      return true;
    }
    if (depth_ == 2 && section_ != Section::kNone)
      return Fail(line_, std::string("a ") + EntryWord() + " that is not an object");
    return true;
  }

  // The value of a member of the top object; `array` when it is one.
  bool TopValue(bool array) {
    const bool nodesKey = topKey_ == "nodes";
    const bool linksKey = topKey_ == "links" || topKey_ == "edges";
    if (!nodesKey && !linksKey) return true;
    if (!array) return Fail(keyLine_, Quoted(topKey_) + " is not an array");
    if (linksKey && sawLinks) return Fail(keyLine_, "both \"links\" and \"edges\"");
    section_ = nodesKey ? Section::kNodes : Section::kLinks;
    (nodesKey ? sawNodes : sawLinks) = true;
    return true;
  }

  void AfterTopValue() {
    section_ = Section::kNone;
    topKey_.clear();
  }

  bool EntryDone() {
    member_ = nullptr;
    if (section_ == Section::kNodes) {
      if (node_.id.kind == Scalar::Kind::kNone) return Fail(node_.line, "a node without an \"id\"");
      return KeyOf(node_.id, key_, fault) &&
             graph.Declare(key_, node_.id.text, node_.id.line, fault);
    }
    if (link_.source.kind == Scalar::Kind::kNone)
      return Fail(link_.line, "a link without a \"source\"");
    if (link_.target.kind == Scalar::Kind::kNone)
      return Fail(link_.line, "a link without a \"target\"");
    if (nodesDone_) return JoinLink(link_);
    linksBeforeNodes.push_back(link_);
    return true;
  }

  std::string_view bytes_;
  const int& line_;
  int depth_ = 0;
  bool top_ = false;
  std::string topKey_;
  std::string memberKey_;
  int keyLine_ = 1;
  Section section_ = Section::kNone;
  Scalar* member_ = nullptr;
  std::set<std::string> seenTopKeys_;
  Node node_;
  Link link_;
  bool nodesDone_ = false;
  std::string key_;
  std::string sourceKey_;  // the last link's source, found as vertex source_
  uint8_t source_ = 0;
};

// One reading of the whole file. Counting lines costs a test on every byte,
// so a file is read without it first; only a refusal, which needs its line,
// reads the file again counting them, and meets the same fault.
bool ReadOnce(std::string_view bytes, bool countLines, const GraphReadOptions& options,
              GraphFile& out, FileFault& fault) {
  int line = 1;
  NodeLinkEvents events(bytes, line);
  bool parsed = false;
  if (countLines) {
    parsed = Json::sax_parse(CountingIterator(bytes.data(), &line),
                             CountingIterator(bytes.data() + bytes.size(), &line), &events);
  } else {
    parsed = Json::sax_parse(bytes.data(), bytes.data() + bytes.size(), &events);
  }
  if (!parsed) {
    fault = events.fault;
    return false;
  }
  if (!events.sawNodes || !events.sawLinks) {
    fault = {LastLineOf(bytes), std::string("not node-link JSON: no \"") +
                                    (events.sawNodes ? "links" : "nodes") + "\" in the object"};
    return false;
  }
  if (events.directed && !options.undirected) {
    fault = {events.directedLine, DirectedRefusal("\"directed\": true")};
    return false;
  }
  if (events.graph.Count() == 0) {
    fault = {LastLineOf(bytes), "the graph has no nodes"};
    return false;
  }
  for (const Link& link : events.linksBeforeNodes) {
    if (!events.JoinLink(link)) {
      fault = events.fault;
      return false;
    }
  }
  events.graph.Finish(out);
  return true;
}

}  // namespace

bool ReadNodeLinkJsonGraph(std::string_view name, std::string_view bytes,
                           const GraphReadOptions& options, GraphFile& out, std::string& message) {
  FileFault fault;
  if (ReadOnce(bytes, false, options, out, fault)) return true;
  ReadOnce(bytes, true, options, out, fault);
  message = FileMessage(name, fault.line, fault.what);
  return false;
}
