#!/usr/bin/env python3
"""A graph file read by NetworkX's own reader for its format, to time beside
graphroute --vertices as a whole process; prints the vertex and edge counts.

    networkx_read.py FORMAT FILE

FORMAT is edgelist, csv (read_edgelist's parser with a comma, the header row
passed over), adjlist, multiline-adjlist, pajek or dimacs (NetworkX has no
DIMACS reader: the "e U V" lines into a Graph, as one would write it), gml,
graphml or json (node-link data).
"""
import json
import sys

import networkx as nx

kind, path = sys.argv[1], sys.argv[2]
if kind == "edgelist":
    graph = nx.read_edgelist(path)
elif kind == "csv":
    with open(path, encoding="utf-8") as rows:
        next(rows)
        graph = nx.parse_edgelist(rows, delimiter=",", data=False)
elif kind == "adjlist":
    graph = nx.read_adjlist(path)
elif kind == "multiline-adjlist":
    graph = nx.read_multiline_adjlist(path)
elif kind == "pajek":
    graph = nx.Graph(nx.read_pajek(path))
elif kind == "dimacs":
    graph = nx.Graph()
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            words = line.split()
            if words and words[0] == "p":
                graph.add_nodes_from(range(1, int(words[2]) + 1))
            elif words and words[0] == "e":
                graph.add_edge(int(words[1]), int(words[2]))
elif kind == "gml":
    graph = nx.read_gml(path)
elif kind == "graphml":
    graph = nx.read_graphml(path)
elif kind == "json":
    with open(path, encoding="utf-8") as text:
        graph = nx.node_link_graph(json.load(text))
else:
    sys.exit("unknown format " + kind)
print(graph.number_of_nodes(), graph.number_of_edges())
