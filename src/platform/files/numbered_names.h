#pragma once
// Names of the files the program numbers as it writes them (step-0001.png,
// picture-001.png, graph-001.txt), recognised again when a run tidies the
// folder after an earlier one.

#include <cstddef>
#include <string_view>

// `prefix`, `leastDigits` digits or more, `suffix`: nothing else.
bool IsNumberedName(std::string_view name, std::string_view prefix, std::string_view suffix,
                    std::size_t leastDigits);
