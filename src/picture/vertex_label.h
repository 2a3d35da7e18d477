#pragma once
// A vertex as text, wherever it is shown: beside its disc, in a batch run's
// route and steps, in the vertex listing. A file's names are outside text, so
// they go through the outside-text cleaner first.

#include <cstdint>
#include <string>

#include "graph/vertex_names.h"

// Its name through the cleaner, "..." after a cut one; its number when it has no name.
std::string VertexLabel(const VertexNames& names, uint8_t v);
