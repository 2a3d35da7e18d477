#pragma once
// The words both graph file formats read alike.

#include <cstddef>
#include <string_view>

// The UTF-8 byte-order mark, which either format may start with and both pass over.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Keywords are ASCII and case-blind in both formats: "Graph" is "graph".
bool SameWordIgnoringCase(std::string_view a, std::string_view b);

// '#' starts a comment that runs to the end of its line, at a line's start,
// after blanks or after a token alike: in the typed format, in DOT outside
// strings and other comments (Graphviz reads C preprocessor lines so), and
// so in the look that tells the formats apart. When `bytes[at]` is '#',
// where its line ends (the '\n' or the end of the bytes); else `at`.
std::size_t HashCommentEnd(std::string_view bytes, std::size_t at);

// The C0 controls and DEL: in neither format a character of the text.
// Blanks among them are each reader's own.
constexpr bool IsControlByte(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// The blanks between the typed format's numbers and an edge list's ids. Every
// other control byte is a fault there: a file holding one is no text.
constexpr bool IsTextBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
