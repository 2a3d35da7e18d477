#!/usr/bin/python3
"""Writes the peers' corpus: classic graphs as NetworkX and igraph write them,
in every format graphroute reads, each beside NetworkX's own reading of it.

Usage: peer_corpus.py FOLDER. Writes the files into FOLDER and prints one JSON
object a file, a line each:

  {"file": NAME, "format": --format value or "", "graph": which graph,
   "writer": "networkx" | "igraph" | "python", "directed": bool,
   "nodes": [name, ...], "edges": [[name, name], ...], "faithful": bool}

"nodes" and "edges" are NetworkX's reading of the file (its own reader where
it has one, else Python's csv module or a plain parse for DIMACS), an
undirected simple graph; "faithful" says whether that reading is the graph
that was written. A file NetworkX cannot read is left out.
"""
import csv
import json
import os
import random
import sys

import igraph
import networkx as nx


def classic_graphs():
    grid = nx.grid_2d_graph(5, 6)
    grid = nx.relabel_nodes(grid, {n: f"r{n[0]}c{n[1]}" for n in grid})
    cube = nx.hypercube_graph(5)
    cube = nx.relabel_nodes(cube, {n: "".join(map(str, n)) for n in cube})
    return {
        "karate": nx.karate_club_graph(),
        "lesmis": nx.les_miserables_graph(),
        "florentine": nx.florentine_families_graph(),
        "davis": nx.davis_southern_women_graph(),
        "petersen": nx.petersen_graph(),
        "grid": grid,
        "hypercube": cube,
        "tree": nx.balanced_tree(2, 5),
        "random_tree": nx.random_tree(40, seed=4),
        "gnp": nx.gnp_random_graph(60, 0.08, seed=7),
        # The largest: 255 vertices, as many as graphroute takes.
        "gnm255": nx.gnm_random_graph(255, 1500, seed=3),
    }


def plain(graph):
    """Names as strings, edges of a simple undirected graph, as sets."""
    nodes = [str(n) for n in graph.nodes()]
    edges = set()
    for u, v in graph.edges():
        if u != v:
            edges.add(frozenset((str(u), str(v))))
    return nodes, edges


def strip_data(graph):
    """Node and edge data NetworkX's writers would choke on or write as columns."""
    bare = nx.Graph()
    bare.add_nodes_from(graph.nodes())
    bare.add_edges_from(graph.edges())
    return bare


def read_csv(path, delimiter):
    graph = nx.Graph()
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter=delimiter))
    for row in rows[1:]:
        graph.add_edge(row[0], row[1])
    return graph


def write_csv(graph, path, delimiter, header):
    with open(path, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, delimiter=delimiter, lineterminator="\n")
        writer.writerow(header)
        for u, v in graph.edges():
            writer.writerow([u, v, 1])


def write_dimacs(graph, path):
    numbered = nx.convert_node_labels_to_integers(graph, first_label=1)
    with open(path, "w") as f:
        f.write("c written by the peer corpus\n")
        f.write(f"p edge {numbered.number_of_nodes()} {numbered.number_of_edges()}\n")
        for u, v in numbered.edges():
            f.write(f"e {u} {v}\n")


def read_dot(path):
    """pydot's reading, less the node it makes of the line end after the
    graph's opening brace, which no file names."""
    multigraph = nx.nx_pydot.read_dot(path)
    graph = nx.DiGraph(multigraph) if multigraph.is_directed() else nx.Graph(multigraph)
    if "\\n" in graph and graph.degree("\\n") == 0:
        graph.remove_node("\\n")
    return graph


def read_dimacs(path):
    graph = nx.Graph()
    with open(path) as f:
        for line in f:
            words = line.split()
            if words and words[0] == "p":
                graph.add_nodes_from(str(n) for n in range(1, int(words[2]) + 1))
            elif words and words[0] == "e":
                graph.add_edge(words[1], words[2])
    return graph


# Each format: (file ending, --format value, writer(graph, path), reader(path)).
def networkx_formats():
    return {
        "gml": (".gml", "", lambda g, p: nx.write_gml(g, p), lambda p: nx.read_gml(p)),
        "graphml": (".graphml", "", nx.write_graphml, nx.read_graphml),
        "json": (
            ".json",
            "",
            lambda g, p: json.dump(nx.node_link_data(g), open(p, "w")),
            lambda p: nx.node_link_graph(json.load(open(p))),
        ),
        "dot": (".dot", "", nx.nx_pydot.write_dot, read_dot),
        "edgelist": (
            ".edgelist",
            "",
            lambda g, p: nx.write_edgelist(g, p, data=False),
            nx.read_edgelist,
        ),
        "weighted_edgelist": (
            ".edges",
            "",
            lambda g, p: nx.write_edgelist(g, p),
            nx.read_edgelist,
        ),
        "csv": (
            ".csv",
            "",
            lambda g, p: write_csv(g, p, ",", ["source", "target", "weight"]),
            lambda p: read_csv(p, ","),
        ),
        "tsv": (
            ".tsv",
            "",
            lambda g, p: write_csv(g, p, "\t", ["Source", "Target", "weight"]),
            lambda p: read_csv(p, "\t"),
        ),
        "adjlist": (".adjlist", "", nx.write_adjlist, nx.read_adjlist),
        "multiline_adjlist": (
            ".multiline.adjlist",
            "multiline-adjlist",
            nx.write_multiline_adjlist,
            nx.read_multiline_adjlist,
        ),
        "pajek": (".net", "", nx.write_pajek, nx.read_pajek),
        "dimacs": (".col", "", write_dimacs, read_dimacs),
    }


def igraph_files(folder):
    """igraph's own writers, on five of the graphs, read back by NetworkX."""
    # The same random graph at every run, so a failure can be run again.
    igraph.set_random_number_generator(random.Random(11))
    graphs = {
        "karate": igraph.Graph.Famous("Zachary"),
        "petersen": igraph.Graph.Famous("Petersen"),
        "tree": igraph.Graph.Tree(31, 2),
        "lattice": igraph.Graph.Lattice([4, 5], circular=False),
        "random": igraph.Graph.Erdos_Renyi(n=50, m=120),
    }
    formats = {
        "gml": (".gml", lambda g, p: g.write_gml(p), lambda p: nx.read_gml(p, label="id")),
        "graphml": (".graphml", lambda g, p: g.write_graphml(p), nx.read_graphml),
        "pajek": (".net", lambda g, p: g.write_pajek(p), nx.read_pajek),
        "edgelist": (".edgelist", lambda g, p: g.write_edgelist(p), nx.read_edgelist),
        "dot": (".dot", lambda g, p: g.write_dot(p), read_dot),
    }
    for graph_name, graph in graphs.items():
        for format_name, (ending, write, read) in formats.items():
            name = f"igraph_{graph_name}_{format_name}{ending}"
            path = os.path.join(folder, name)
            write(graph, path)
            # igraph's GraphML names its nodes n0, n1, ...; the rest by number from 0.
            named = (lambda i: f"n{i}") if format_name == "graphml" else (lambda i: i)
            written = nx.Graph()
            written.add_nodes_from(named(i) for i in range(graph.vcount()))
            written.add_edges_from((named(u), named(v)) for u, v in graph.get_edgelist())
            yield name, "", graph_name, "igraph", path, read, written


def networkx_files(folder):
    for graph_name, graph in classic_graphs().items():
        bare = strip_data(graph)
        for format_name, (ending, option, write, read) in networkx_formats().items():
            name = f"{graph_name}_{format_name}{ending}"
            path = os.path.join(folder, name)
            # The data-rich graphs as they come, for the formats that keep data.
            source = graph if format_name in ("gml", "graphml", "json", "weighted_edgelist") else bare
            try:
                write(source, path)
            except Exception:  # a writer that cannot write this graph: no file
                if os.path.exists(path):
                    os.remove(path)
                continue
            if format_name == "dimacs":  # numbered 1..n, as DIMACS has it
                graph_written = nx.convert_node_labels_to_integers(graph, first_label=1)
            else:
                graph_written = graph
            yield name, option, graph_name, "networkx", path, read, graph_written


def directed_files(folder):
    """Directed graphs, which graphroute reads with --undirected."""
    digraph = nx.gn_graph(30, seed=5)
    digraph.add_edges_from([(1, 0), (0, 1), (2, 1)])  # arcs both ways, one edge each
    digraph = nx.DiGraph(digraph)
    for format_name in ("gml", "graphml", "json", "dot"):
        ending, _, write, read = networkx_formats()[format_name]
        name = f"directed_{format_name}{ending}"
        path = os.path.join(folder, name)
        write(digraph, path)
        yield name, "", "directed", "networkx", path, read, digraph.to_undirected()


def main():
    folder = sys.argv[1]
    sources = [networkx_files(folder), igraph_files(folder), directed_files(folder)]
    for source in sources:
        for name, option, graph_name, writer, path, read, written in source:
            try:
                reading = read(path)
            except Exception:  # NetworkX cannot read it: not in the corpus
                os.remove(path)
                continue
            directed = reading.is_directed()
            nodes, edges = plain(reading)
            written_nodes, written_edges = plain(written)
            # Faithful: the written graph, but for the vertices without an edge,
            # which an edge list has no way to keep.
            joined = {n for e in written_edges for n in e}
            faithful = (
                edges == written_edges
                and joined <= set(nodes)
                and set(nodes) <= set(written_nodes)
            )
            print(
                json.dumps(
                    {
                        "file": name,
                        "format": option,
                        "graph": graph_name,
                        "writer": writer,
                        "directed": directed,
                        "nodes": nodes,
                        "edges": sorted(sorted(e) if len(e) == 2 else list(e) * 2 for e in edges),
                        "faithful": faithful,
                    }
                )
            )


if __name__ == "__main__":
    main()
