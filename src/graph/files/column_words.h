#pragma once
// The words graph files share beyond their own grammar: the columns after an
// edge's two ends as NetworkX and SNAP write them, and the column names edge
// tables give their two ends.

#include <string_view>

// A number as a weight is written: "3", "-2.5", "1e-3", "inf", "nan".
bool IsNumberWord(std::string_view word);

// "key=value": a data column of a name and its value.
bool IsKeyValueWord(std::string_view word);

// The rest of a line after an edge's two ends, blanks trimmed: whether it is
// data that leaves the edge as it is: nothing, numbers, one {...} dict or
// key=value pairs. When not, `odd` is the first word not understood.
bool IsEdgeData(std::string_view rest, std::string_view& odd);

// Whether `first` and `second` name an edge's two ends as edge tables'
// headers do ("source" and "target", "From" and "To", "node1" and "node2",
// "u" and "v"), any case. `plainWords` leaves out the pairs that are as
// likely vertex names ("u v").
bool AreEndColumns(std::string_view first, std::string_view second, bool plainWords = true);

// A column name of a table that holds no edge ends: a node table's "Id" and
// "Label", an edge's "Weight" or "Type".
bool IsOtherColumnName(std::string_view word);
