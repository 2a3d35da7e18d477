#pragma once
// Graphviz's own parser, libcgraph, as the judge of what is DOT: the DOT
// reader must refuse every text Graphviz refuses, and whatever it refuses as
// no DOT (a syntax fault) Graphviz must refuse too. Its other refusals (a
// digraph, nodes not 1..255, ...) are of DOT Graphviz reads, so they are not
// compared. Shared by the DOT fuzz target and the tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class GraphvizVerdict : uint8_t { kReads, kRefuses, kNoVerdict };

// agread on exactly `text`, NUL bytes included, in a child process of its
// own: libcgraph's lexer keeps its state (an open comment, bytes read ahead)
// from one read to the next. kNoVerdict when the child did not end normally.
GraphvizVerdict GraphvizReads(std::string_view text);

// "" when the DOT reader's verdict on the file agrees with Graphviz's on its
// text (the file after the one byte-order mark the reader passes over); else
// how they differ.
std::string DotVerdictFault(const uint8_t* data, std::size_t size);
