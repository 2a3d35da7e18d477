#!/usr/bin/env python3
"""The batch route's job done in Python, to time beside it as a whole process:
read an edge list ("u v" per line), find a route from START to END, print it.

    python_route.py HOW EDGES START END

HOW is one of
  walk               the program's own walk, written here from its rule, on
                     lists read with plain Python
  networkx-walk      the same walk on a NetworkX graph (read_edgelist)
  networkx-shortest  NetworkX's shortest_path
  igraph-walk        the same walk on an igraph graph (Read_Edgelist)
  igraph-shortest    igraph's get_shortest_paths

The walk: from the start, always along the lowest-numbered neighbour still
joined by an unused edge, every edge used at most once; stuck, a step back
along the route; done at the end, or with the start itself stuck (no route).
"""
import sys


def walk(neighbours, start, end):
    """`neighbours(v)`: v's neighbours in ascending order."""
    lists = {}
    next_at = {}  # how far along its list each vertex's unused edges begin
    used = set()
    route = [start]
    while route[-1] != end:
        v = route[-1]
        if v not in lists:
            lists[v] = neighbours(v)
            next_at[v] = 0
        ahead = lists[v]
        i = next_at[v]
        while i < len(ahead) and (min(v, ahead[i]), max(v, ahead[i])) in used:
            i += 1
        next_at[v] = i
        if i == len(ahead):
            route.pop()  # stuck: back along the route
            if not route:
                return None
            continue
        w = ahead[i]
        used.add((min(v, w), max(v, w)))
        route.append(w)
    return route


def plain(path):
    adjacent = {}
    with open(path) as f:
        for line in f:
            u, v = map(int, line.split()[:2])
            adjacent.setdefault(u, set()).add(v)
            adjacent.setdefault(v, set()).add(u)
    return lambda v: sorted(adjacent.get(v, ()))


def main():
    how, path, start, end = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    if how == "walk":
        route = walk(plain(path), start, end)
    elif how.startswith("networkx-"):
        import networkx as nx
        graph = nx.read_edgelist(path, nodetype=int)
        if how == "networkx-walk":
            route = walk(lambda v: sorted(graph[v]) if v in graph else [], start, end)
        else:
            route = nx.shortest_path(graph, start, end)
    elif how.startswith("igraph-"):
        import igraph
        graph = igraph.Graph.Read_Edgelist(path, directed=False)  # vertex ids as numbered
        if how == "igraph-walk":
            route = walk(lambda v: sorted(set(graph.neighbors(v))) if v < graph.vcount() else [],
                         start, end)
        else:
            route = graph.get_shortest_paths(start, to=end, output="vpath")[0]
    else:
        sys.exit("python_route.py: unknown HOW " + how)
    if route:
        print(" ".join(str(vertex) for vertex in route))
    return 0 if route else 1


if __name__ == "__main__":
    sys.exit(main())
