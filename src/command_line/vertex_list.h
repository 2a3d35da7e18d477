#pragma once
// --vertices FILE: how the file's vertices are numbered, one "NUMBER NAME"
// line each, so that a person can tell which number stands for which name.
// No terminal is touched.

struct CommandLine;

// Exit code 0, or 2 after a bad file or an output that could not be written.
int ListVertices(const CommandLine& line);
