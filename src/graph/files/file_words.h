#pragma once
// The words both graph file formats read alike.

#include <string_view>

// The UTF-8 byte-order mark, which either format may start with and both pass over.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Keywords are ASCII and case-blind in both formats: "Graph" is "graph".
bool SameWordIgnoringCase(std::string_view a, std::string_view b);
