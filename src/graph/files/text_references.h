#pragma once
// Character references in the strings of GML files: &#233; and &#xE9; for
// any character (NetworkX writes every character outside printable ASCII so,
// and '"' and '&'), and &amp; &quot; &lt; &gt;.

#include <string>
#include <string_view>

// `text` with its references replaced by the characters in UTF-8. False for a
// reference to no character (0, a surrogate, beyond U+10FFFF) or to a named
// entity other than those four, whose reading the writers do not agree on.
[[nodiscard]] bool ResolveCharacterReferences(std::string_view text, std::string& resolved);
