#pragma once
// The batch run, for scripts: the route the dialogue would find in a graph
// file, printed as vertex numbers or as JSON, and the two pictures the
// dialogue would show, as PNG files. No terminal is touched. It runs the
// dialogue's own route search and drawing.
//
// Exit codes: 0 a route was found; 1 none (the message on standard error, or
// "found":false in JSON); 2 a bad file, an endpoint that is not a vertex, a
// picture or the output that could not be written, an output file that is the
// graph file or another output's file.

struct CommandLine;

int RunBatch(const CommandLine& line);
