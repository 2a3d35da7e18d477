// CSV and TSV edge tables, as Gephi, pandas and spreadsheets write them: one
// edge a row, quoted as RFC 4180 says (a field in double quotes may hold the
// delimiter, blanks, line breaks and "" for a quote). The delimiter is the
// comma, semicolon or tab the first row holds most of. A first row naming an
// edge's two ends ("Source,Target", "from;to", "u,v", any case) is a header:
// the ends are the columns it names, and every other column is passed over by
// its name. Without a header the first two columns are the ends, and further
// columns may hold only numbers (a weight), since nothing names them.
#include <string>
#include <vector>

#include "graph/files/column_words.h"
#include "graph/files/file_messages.h"
#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file.h"
#include "graph/files/typing_lines.h"
#include "graph/files/vertex_numbering.h"

namespace {

struct Field {
  std::string text;
  bool quoted = false;
  bool lineBreak = false;  // a quoted line break inside it
};

// Reads the rows one by one; `line` is where the row being read starts.
class CsvRows {
 public:
  CsvRows(std::string_view bytes, char delimiter) : bytes_(bytes), delimiter_(delimiter) {}

  // The next row's fields, false at the end; a fault in `fault` (at `faultLine`).
  bool Next(std::vector<Field>& fields, int& line, std::string& fault, int& faultLine) {
    fields.clear();
    fault.clear();
    // Blank rows are passed over.
    while (at_ < bytes_.size()) {
      std::size_t end = bytes_.find('\n', at_);
      if (end == std::string_view::npos) end = bytes_.size();
      const std::string_view text = bytes_.substr(at_, end - at_);
      bool blank = true;
      for (const char c : text)
        if (c != ' ' && c != '\r') blank = false;
      if (!blank) break;
      at_ = end + 1;
      ++line_;
    }
    if (at_ >= bytes_.size()) return false;
    line = line_;
    Field field;
    for (;;) {
      // A field: quoted, or up to the next delimiter or line end.
      while (at_ < bytes_.size() && bytes_[at_] == ' ') ++at_;
      if (at_ < bytes_.size() && bytes_[at_] == '"') {
        field.quoted = true;
        const int openLine = line_;
        ++at_;
        for (;;) {
          if (at_ >= bytes_.size()) {
            fault = "a quoted field opened here is not closed";
            faultLine = openLine;
            return true;
          }
          const char c = bytes_[at_++];
          if (c == '"') {
            if (at_ < bytes_.size() && bytes_[at_] == '"') {
              field.text += '"';
              ++at_;
              continue;
            }
            break;
          }
          if (c == '\n') {
            ++line_;
            field.lineBreak = true;
          }
          field.text += c;
        }
        while (at_ < bytes_.size() && (bytes_[at_] == ' ' || bytes_[at_] == '\r')) ++at_;
        if (at_ < bytes_.size() && bytes_[at_] != delimiter_ && bytes_[at_] != '\n') {
          fault = "text after the closing quote of a field";
          faultLine = line_;
          return true;
        }
      } else {
        const std::size_t start = at_;
        while (at_ < bytes_.size() && bytes_[at_] != delimiter_ && bytes_[at_] != '\n') {
          if (bytes_[at_] == '"') {
            fault = "a quote inside a field that does not start with one";
            faultLine = line_;
            return true;
          }
          ++at_;
        }
        std::string_view text = bytes_.substr(start, at_ - start);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
        field.text = text;
      }
      fields.push_back(std::move(field));
      field = Field{};
      if (at_ >= bytes_.size()) return true;
      if (bytes_[at_++] == '\n') {
        ++line_;
        return true;
      }
    }
  }

 private:
  std::string_view bytes_;
  char delimiter_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// The delimiter the first row (outside quotes) holds most of; 0 for none.
char DelimiterOf(std::string_view bytes) {
  int counts[3] = {};
  constexpr char kDelimiters[] = {'\t', ',', ';'};
  bool quoted = false;
  for (const char c : bytes) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') {
      if (counts[0] + counts[1] + counts[2] > 0) break;
      continue;
    }
    for (int i = 0; i < 3; ++i) counts[i] += c == kDelimiters[i];
  }
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  return counts[best] > 0 ? kDelimiters[best] : 0;
}

std::string ColumnName(char delimiter) {
  return delimiter == '\t' ? "tab" : delimiter == ',' ? "comma" : "semicolon";
}

struct CsvReader {
  std::string_view name;
  std::string& message;
  VertexIds ids = {};
  std::size_t sourceColumn = 0;
  std::size_t targetColumn = 1;
  std::size_t columns = 0;  // the header's count; 0 without one
  bool header = false;

  bool Fail(int line, const std::string& what) {
    message = FileMessage(name, line, what);
    return false;
  }

  // A header names the ends in any two of its columns; a first row of column
  // names that names no ends is no edge either.
  bool Header(const std::vector<Field>& fields, int line) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      for (std::size_t j = 0; j < fields.size(); ++j)
        if (i != j && AreEndColumns(fields[i].text, fields[j].text)) {
          header = true;
          sourceColumn = i;
          targetColumn = j;
          columns = fields.size();
          return true;
        }
    bool names = true;
    for (const Field& field : fields) names = names && IsOtherColumnName(field.text);
    if (names)
      return Fail(line,
                  "a row of column names that names no edge ends (such as Source and Target, "
                  "or from and to): a node table?");
    return true;
  }

  bool Id(const Field& field, std::size_t column, int line, uint8_t& number) {
    if (field.text.empty())
      return Fail(line, "an empty vertex id in column " + std::to_string(column + 1));
    if (field.lineBreak) return Fail(line, "a vertex id holding a line break");
    for (const char c : field.text) {
      const auto code = static_cast<unsigned char>(c);
      if (IsControlByte(code) && code != '\t')
        return Fail(line, ControlCharacter(code) + " in a vertex id");
    }
    number = ids.Add(field.text);
    if (number == 0) return Fail(line, VertexIds::OverLimit(field.text));
    return true;
  }

  bool Row(const std::vector<Field>& fields, int line, Graph& graph) {
    const std::size_t needed = std::max(sourceColumn, targetColumn) + 1;
    if (fields.size() < needed)
      return Fail(line, std::to_string(fields.size()) +
                            (fields.size() == 1 ? " column" : " columns") +
                            " where an edge needs " + std::to_string(needed));
    if (header && fields.size() > columns)
      return Fail(line, std::to_string(fields.size()) + " columns where the header names " +
                            std::to_string(columns));
    if (!header)
      for (std::size_t i = 2; i < fields.size(); ++i)
        if (!fields[i].text.empty() && !IsNumberWord(fields[i].text))
          return Fail(line, Quoted(fields[i].text) + " in column " + std::to_string(i + 1) +
                                ", which no header names: without one only numbers (a "
                                "weight) may follow the two vertex ids");
    uint8_t u = 0;
    uint8_t v = 0;
    if (!Id(fields[sourceColumn], sourceColumn, line, u) ||
        !Id(fields[targetColumn], targetColumn, line, v))
      return false;
    if (u == v)
      return Fail(line, "a self-loop at vertex " + VertexIds::Shown(fields[sourceColumn].text));
    AddEdge(graph, u, v);
    return true;
  }
};

}  // namespace

bool ReadCsvGraph(std::string_view name, std::string_view bytes, const GraphReadOptions&,
                  GraphFile& out, std::string& message) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const char delimiter = DelimiterOf(bytes);
  CsvReader reader{name, message};
  CsvRows rows(bytes, delimiter == 0 ? ',' : delimiter);
  std::vector<Field> fields;
  int line = 1;
  std::string fault;
  int faultLine = 1;
  bool first = true;
  while (rows.Next(fields, line, fault, faultLine)) {
    if (!fault.empty()) return reader.Fail(faultLine, fault);
    if (first && delimiter == 0)
      return reader.Fail(line, "no comma, semicolon or tab on the first row to part its columns");
    if (first && !reader.Header(fields, line)) return false;
    if (!(first && reader.header) && !reader.Row(fields, line, out.graph)) {
      ClearGraph(out.graph);
      return false;
    }
    first = false;
  }
  if (reader.ids.Count() == 0)
    return reader.Fail(LastLineOf(bytes), "no edges: only the header row of a " +
                                              ColumnName(delimiter) + "-separated table");
  out.vertexCount = static_cast<uint8_t>(reader.ids.Renumber(out.graph, out.names));
  TypeStoredGraph(out.vertexCount, out.graph, out.typing);
  return true;
}
