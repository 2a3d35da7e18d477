#!/usr/bin/env python3
"""The batch route's job done with NetworkX, to time beside it as a whole process:
read an edge list ("u v" per line), find a path from START to END, print it.

    networkx_route.py EDGES START END
"""
import sys

import networkx as nx

graph = nx.read_edgelist(sys.argv[1], nodetype=int)
path = nx.shortest_path(graph, int(sys.argv[2]), int(sys.argv[3]))
print(" ".join(str(vertex) for vertex in path))
