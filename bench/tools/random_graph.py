#!/usr/bin/env python3
"""A random graph G(n, p) in the typed format, the same for the same seed:
each pair of vertices joined with probability p.

    random_graph.py N P SEED > graph.txt
"""
import random
import sys

n, p, seed = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)
lines = [str(n)]
for v in range(1, n):
    lines.append(" ".join([str(w) for w in range(v + 1, n + 1) if rng.random() < p] + ["0"]))
print("\n".join(lines))
