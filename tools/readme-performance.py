#!/usr/bin/env python3
"""Writes the README's performance table from one benchmark run.

    tools/readme-performance.py BUILD_DIR README [ROWS]

BUILD_DIR holds the run's benchmarks.json and the page it made, performance.md
(make bench writes both); ROWS (bench/readme_figures.txt) says which figures
the table shows and where each comes from. The table is the one under the
header "| what | figure |"; everything else in the README stays as it is. A
figure the run does not have fails the script, naming it, and leaves the
README untouched.
"""
import json
import re
import sys
from pathlib import Path

HEADER = "| what | figure |"
UNITS = {"ns": "ns", "us": "µs", "ms": "ms", "s": "s"}


def rounded(value):
    """Three significant figures at most, as the page rounds."""
    if value >= 100:
        return str(round(value))
    if value >= 10:
        return f"{value:.1f}".rstrip("0").rstrip(".")
    return f"{value:.2f}".rstrip("0").rstrip(".")


def medians(benchmarks):
    """The median of each benchmark, else its one run, by name without repetitions."""
    found = {}
    for b in benchmarks:
        if b.get("aggregate_name", "median") != "median" or b.get("error_occurred"):
            continue
        if b.get("run_type") == "iteration" and b.get("repetitions", 1) > 1:
            continue
        name = re.sub(r"(/[a-z_]+:[^/]+)+$", "", b["run_name"])  # without /min_time:…/repeats:…
        found[name] = b
    return found


def tables(page):
    """Every table of the page: its header's cells and its rows' cells."""
    found, current = [], None
    for line in page.splitlines():
        if not line.startswith("|"):
            current = None
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
        if current is None:
            current = {"header": cells, "rows": []}
            found.append(current)
        elif not re.fullmatch(r"\|[-:| ]+\|", line.strip()):  # not the |---|---| line
            current["rows"].append(cells)
    return found


class Figures:
    def __init__(self, build):
        self.benchmarks = medians(json.loads((build / "benchmarks.json").read_text())["benchmarks"])
        self.tables = tables((build / "performance.md").read_text())

    def bench(self, text):
        name, _, counter = text.partition(":")
        b = self.benchmarks.get(name)
        if b is None:
            raise KeyError(f"no benchmark {name}")
        if counter:
            if counter not in b:
                raise KeyError(f"no counter {counter} in {name}")
            return rounded(b[counter])
        return f"{rounded(b['real_time'])} {UNITS.get(b['time_unit'], b['time_unit'])}"

    def cell(self, text):
        first, _, column = text.rpartition(":")
        for table in self.tables:
            for row in table["rows"]:
                if row[0] == first and len(row) >= int(column):
                    return row[int(column) - 1].split(" (")[0]
        raise KeyError(f"no table row '{first}' with a column {column}")

    def range(self, text):
        header, _, column = text.rpartition(":")
        for table in self.tables:
            if table["header"][0] == header:
                values = sorted(float(row[int(column) - 1]) for row in table["rows"])
                if values:
                    low, high = rounded(values[0]), rounded(values[-1])
                    return low if low == high else f"{low}–{high}"
        raise KeyError(f"no table headed '{header}' with rows")

    def fill(self, template):
        def field(match):
            kind, _, text = match.group(1).partition(":")
            return getattr(self, kind)(text)

        return re.sub(r"\{((?:bench|cell|range):[^{}]+)\}", field, template)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    build, readme = Path(sys.argv[1]), Path(sys.argv[2])
    rows = Path(sys.argv[3]) if len(sys.argv) == 4 else Path(__file__).parent.parent / "bench/readme_figures.txt"
    figures = Figures(build)
    table = [HEADER, "|---|---|"]
    for line in rows.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        what, _, template = line.partition(" | ")
        try:
            table.append(f"| {what} | {figures.fill(template)} |")
        except (KeyError, ValueError, IndexError) as fault:
            sys.exit(f"readme-performance: {rows}: '{what}': {fault}")

    lines = readme.read_text().splitlines()
    if HEADER not in lines:
        sys.exit(f"readme-performance: no '{HEADER}' table in {readme}")
    start = lines.index(HEADER)
    end = start
    while end < len(lines) and lines[end].startswith("|"):
        end += 1
    readme.write_text("\n".join(lines[:start] + table + lines[end:]) + "\n")
    print(f"wrote the performance table of {readme}", file=sys.stderr)


if __name__ == "__main__":
    main()
