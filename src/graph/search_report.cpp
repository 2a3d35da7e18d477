// Placeholder until the report lands: writes nothing.
#include "graph/search_report.h"

void ShowSearchResult(TextConsole&, uint8_t, uint8_t, bool, const Route&) {}
