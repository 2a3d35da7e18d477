#pragma once
// The readers of each graph file format, which ReadGraphFile chooses between.

#include <string>
#include <string_view>

struct GraphFile;

bool ReadDotGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                  std::string& message);
bool ReadEdgeListGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                       std::string& message);
bool ReadTypedGraph(std::string_view name, std::string_view bytes, GraphFile& out,
                    std::string& message);
