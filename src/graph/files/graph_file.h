#pragma once
// Graph files: a graph prepared in advance, read from bytes already in memory
// and checked in full before anything acts on it. The formats, their names,
// endings and the look that tells them, are one table (graph_formats.h);
// the first three:
//
// - the typed format, exactly what one types at the prompts: the vertex count,
//   then for each vertex 1..n-1 its neighbours ending with 0, with the prompts'
//   number grammar; neighbours the prompts pass over (lower, equal, out of
//   range, repeated) are passed over here too. '#' starts a comment.
// - Graphviz DOT, told by its first keyword (graph, strict graph, digraph);
// - edge lists, one edge a line as two vertex ids ("1 2", "0 1", "run intr"),
//   further columns only as NetworkX and SNAP write them (a weight, a data
//   dict, key=value pairs), '#' comments, and a first line holding one
//   number alone as the vertex count; a file that does not read as typed is
//   read as an edge list.
// Outside the typed format a vertex is any id: numbered as vertex_numbering.h
// says, its name kept in `names`.
//
// A fault is one message "NAME:LINE: what", as compilers give them; a file
// with nothing but blanks and comments is "NAME: the file is empty" (with
// "but for blanks and comments" when it has those).

#include <cstdint>
#include <string>
#include <string_view>

#include "graph/files/graph_file_format.h"
#include "graph/graph_store.h"
#include "graph/vertex_names.h"

struct GraphFile {
  GraphFileFormat format;
  uint8_t vertexCount;
  Graph graph;
  VertexNames names;  // named only when the file names its vertices otherwise than by number
  // What one types at the prompts for this graph, the instruction box's key
  // left out: lines of at most 126 characters, each ending in Enter (13), the
  // first holding the vertex count. A typed file's own numbers, line by line;
  // for DOT each edge in the list of its lower end, ascending.
  std::string typing;
};

// True when `bytes` (the whole file called `name` in messages) holds a graph;
// otherwise false, and `message` says where and why. The format is told by the
// name's ending (*.edgelist, *.csv, ...), else by the file's first meaningful
// line, else the typed format or an edge list, whichever reads it.
bool ReadGraphFile(std::string_view name, std::string_view bytes, GraphFile& out,
                   std::string& message);
bool ReadGraphFile(std::string_view name, std::string_view bytes, const GraphReadOptions& options,
                   GraphFile& out, std::string& message);
// The same in the format given.
bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     GraphFile& out, std::string& message);
bool ReadGraphFileAs(GraphFileFormat format, std::string_view name, std::string_view bytes,
                     const GraphReadOptions& options, GraphFile& out, std::string& message);

// The format a --format value names ("typed", "dot", "csv", ...); false for another.
bool FormatNamed(std::string_view word, GraphFileFormat& format);
// The --format values, "typed, dot, ... and json", for messages and --help.
std::string FormatNames();
