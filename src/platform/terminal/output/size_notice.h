#pragma once
// What a terminal smaller than the console's 80 x 25 shows instead of the
// console: the size needed and the size there is, in Russian and English,
// clipped to the terminal (down to 1 x 1) so it can never scroll or wrap.

#include <string>
#include <string_view>

// Bytes that clear the terminal and draw the notice for a `columns` x `rows`
// terminal; `notice` is the user's language's (PlatformWords::sizeNotice).
std::string SizeNotice(std::string_view notice, int columns, int rows);
