#!/bin/sh
# Runs every benchmark once and writes the performance page (make bench: under
# build/bench/; make performance-page copies it to docs/performance.md): the route search
# beside the Boost Graph Library, bytes sent to the terminal beside their lower
# bound, key-to-write time, start-up, memory and idle CPU, all from this one run.
#
#   tools/performance-table.sh BUILD_DIR [OUTPUT]
#
# BUILD_DIR holds graphroute, graphroute_bench and the runners (make bench
# builds them). Figures that come from Google Benchmark are the medians of its
# repetitions, read from its JSON output with jq.
set -eu

build=${1:?usage: tools/performance-table.sh BUILD_DIR [OUTPUT]}
output=${2:-$build/performance.md}
runs=${PTY_RUNS:-20}
idle=${IDLE_SECONDS:-10}

json="$build/benchmarks.json"
bytes_table="$build/terminal_bytes.md"
pty_table="$build/pty_timing.md"

echo "Google Benchmark (route search, key to write) ..." >&2
"$build/graphroute_bench" --benchmark_out="$json" --benchmark_out_format=json >/dev/null
echo "Bytes to the terminal over scripted runs ..." >&2
"$build/graphroute_terminal_bytes" >"$bytes_table"
echo "Start-up, memory and ${idle} s idle on a pty ..." >&2
"$build/graphroute_pty_timing" "$build/graphroute" "$runs" "$idle" >"$pty_table"
echo "Hostile terminal answers: picture size, memory, a break during the largest picture ..." >&2
hostile_table="$build/hostile_answers.md"
"$build/graphroute_hostile_answers" "$build/graphroute" "${HOSTILE_RUNS:-5}" >"$hostile_table"
echo "Our sixel encoder beside img2sixel ..." >&2
sixel_table="$build/sixel_compare.md"
"$build/graphroute_sixel_compare" "$build/sixel_encode_tool" "$runs" >"$sixel_table"
echo "Graph files: the complete graph on 255 vertices on a pty, batch route beside Python ..." >&2
root=$(dirname "$0")/..
graph_file_table="$build/graph_file.md"
# Debian's own Python by its real path: a wrapper on PATH (pyenv's shim, say)
# would add its own start-up to every run.
python=/usr/bin/python3
"$build/graphroute_graph_file" "$build/graphroute" "$root/examples/complete-255.txt" \
  "$python" "$root/bench/tools/python_route.py" "$runs" >"$graph_file_table"
python_version=$("$python" -c 'import platform; print(platform.python_version())' 2>/dev/null || echo "?")
networkx=$("$python" -c 'import networkx; print(networkx.__version__)' 2>/dev/null || echo "?")
igraph=$("$python" -c 'import igraph; print(igraph.__version__)' 2>/dev/null || echo "?")
echo "Graph file formats: the complete graph on 255 vertices read beside NetworkX's readers ..." >&2
formats_table="$build/graph_formats.md"
formats_folder=$(mktemp -d "${TMPDIR:-/tmp}/graphroute-formats-XXXXXX")
# Debian's own Python, which has Debian's python3-networkx.
"$build/graphroute_graph_formats" "$build/graphroute" "$root/bench/tools/networkx_read.py" \
  /usr/bin/python3 "$formats_folder" "${FORMAT_RUNS:-10}" >"$formats_table"
rm -rf "$formats_folder"
networkx_debian=$(/usr/bin/python3 -c 'import networkx; print(networkx.__version__)' 2>/dev/null || echo "?")
echo "The walk's files: frames beside Python and PIL, the animation beside ImageMagick ..." >&2
trace_runs=${TRACE_RUNS:-5}
trace_files_table="$build/trace_files.md"
# Debian's own Python, which has Debian's python3-pil.
"$build/graphroute_trace_files" "$build/graphroute" "$root/examples/complete-255.txt" \
  "$root/bench/tools/pil_frames.py" "$root/bench/tools/pil_resave.py" /usr/bin/python3 \
  "$trace_runs" >"$trace_files_table"
pil=$(/usr/bin/python3 -c 'import PIL; print(PIL.__version__)' 2>/dev/null || echo "?")
magick=$(convert -version 2>/dev/null | sed -n 's/^Version: ImageMagick \([^ ]*\).*/\1/p')
echo "The web page in headless Chromium ..." >&2
web_dir=${WEB_DIR:-$root/build/web}
web_table="$build/web_page.md"
if [ -f "$web_dir/index.html" ] && [ -d "$root/web/node_modules/playwright-core" ]; then
  node "$root/bench/web_page.mjs" "$web_dir" "$root/examples/complete-255.txt" "$runs" >"$web_table"
else
  echo "(not measured: the page is not built; \`make web\` builds it)" >"$web_table"
fi
chromium_version=$(chromium --version 2>/dev/null || echo "Chromium ?")

# The machine and the compiler that built the figures.
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
processors=$(grep -c '^processor' /proc/cpuinfo)
cores=$(sed -n 's/^cpu cores[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
megahertz=$(sed -n 's/^cpu MHz[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
usable=$(nproc 2>/dev/null || echo "?")
compiler_path=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler=$("${compiler_path:-c++}" --version | head -n 1)
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
boost=$(sed -n 's/^#define BOOST_LIB_VERSION "\(.*\)"/\1/p' /usr/include/boost/version.hpp | tr _ .)
# Core cycles only where perf is there and counts them (a virtual machine
# often gives "<not supported>"); the page says plainly when they were not.
tsc_note="the walk's ticks are read with rdtsc around each walk: time-stamp counter ticks at the nominal rate, not core cycles"
if ! command -v perf >/dev/null 2>&1; then
  cycles_note="core cycles were not counted: perf is not installed (the linux-perf package), so $tsc_note"
elif ! perf stat -x, -e cycles true 2>&1 | grep -q '^[0-9][0-9]*,'; then
  cycles_note="core cycles were not counted: perf cannot count them on this machine, so $tsc_note"
else
  cycles_note="$tsc_note (perf counts core cycles here too, but not per walk)"
fi

# jq helpers: the median aggregate of a benchmark family on one input, and
# numbers rounded for reading.
# shellcheck disable=SC2016 # jq, not the shell, expands these
jq_defs='
def med($family; $input):
  [.benchmarks[] | select(.aggregate_name == "median"
     and (.run_name | startswith($family + "/" + $input + "/")))][0];
def r: if . == null then "–"
  elif . >= 100 then (. | round | tostring)
  elif . >= 10 then ((. * 10 | round) / 10 | tostring)
  else ((. * 100 | round) / 100 | tostring) end;
def us: if . == null then "–" else (r + " µs") end;
def positions: if . == 0 then "no path" else r end;
'

route_rows=$(jq -r "$jq_defs"'
  . as $root |
  ["complete_255_from_1_to_255", "complete on 255 vertices, 1 → 255"],
  ["random_255_1000_edges", "255 vertices, 1000 random edges (seed 1000), 1 → 255"],
  ["random_255_10000_edges", "255 vertices, 10000 random edges (seed 10000), 1 → 255"],
  ["path_255_from_1_to_255", "path 1-2-…-255, 1 → 255"],
  ["complete_254_end_cut_off", "complete on 1..254, end 255 cut off (every edge used)"]
  | . as [$input, $title]
  | ($root | med("WalkRoute"; $input)) as $walk
  | ($root | med("WalkRouteObserved"; $input)) as $observed
  | ($root | med("BglBreadthFirst"; $input)) as $bfs
  | ($root | med("BglDepthFirst"; $input)) as $dfs
  | ([$bfs.real_time, $dfs.real_time] | min) as $best
  | ($root | med("ReferenceWalk"; $input)) as $reference
  | ($root | med("OneVertexAtATimeWalk"; $input)) as $scan
  | "| \($title) | \($walk.real_time | us) | \($walk.walk_steps | r) | \($walk.tsc_per_step | r) "
    + "| \($bfs.real_time | us) (\($bfs.path_positions | positions)) | \($dfs.real_time | us) (\($dfs.path_positions | positions)) "
    + "| \(($walk.real_time / $best) | r) \(if $walk.real_time < $best then "yes" else "**no**" end) "
    + "| \($reference.real_time | us) | \($scan.real_time | us) | \($walk.allocs_per_walk | r) "
    + "| \($observed.real_time | us) (\(($observed.real_time / $walk.real_time) | r)) |"
' "$json")

key_rows=$(jq -r "$jq_defs"'
  . as $root |
  ["typed_digit", "a typed digit: decoder fed one byte, one cell changed, Update"],
  ["prompt_redraw", "Enter, then a whole prompt: ClearScreen, a box, Update"]
  | . as [$input, $title]
  | ($root | med("KeyToWrite"; $input)) as $m
  | "| \($title) | \($m.real_time | us) | \($m.bytes_per_key | r) |"
' "$json")

# Picture benchmarks, when this build has them: every figure of their medians.
picture_rows=$(jq -r "$jq_defs"'
  def standard: ["name", "family_index", "per_family_instance_index", "run_name", "run_type",
    "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
    "time_unit", "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"];
  [.benchmarks[]
   | select(.run_name | test("^(DrawGraph|KeyToLastPictureByte|StepToLastFrameByte|EncodeSixel|EncodeKitty|RenderCellPicture|ScalePicture)/"))
   | select(.run_type == "iteration" and .repetitions <= 1 or .aggregate_name == "median")]
  | .[]
  | . as $b
  | ([to_entries[] | select(.key as $k | standard | index($k) | not)
      | "\(.key)=\(.value | r)"] | join(", ")) as $counters
  | "| \($b.run_name) | \($b.real_time | r) \($b.time_unit) | \($counters) |"
' "$json")
if [ -z "$picture_rows" ]; then
  pictures="Not measured in this run: this build has no picture benchmarks."
else
  pictures=$(printf '| benchmark | median | counters |\n|---|---|---|\n%s' "$picture_rows")
fi

mkdir -p "$(dirname "$output")"
{
  cat <<EOF
# Performance

Made by \`make bench\` (which runs \`tools/performance-table.sh $build\`) and put here by
\`make performance-page\`, which fills the README's performance table from the same run: every
figure below comes from that one run, on this machine:

- CPU: $cpu at ${megahertz:-?} MHz; $processors processors listed in /proc/cpuinfo ("cpu cores":
  ${cores:-?}), $usable usable by this process
- compiler: $compiler, CMake build type $build_type; Boost $boost
- run: $(date -u '+%Y-%m-%d %H:%M UTC')

Google Benchmark figures are medians of 5 repetitions. The machine is shared: read the
figures side by side rather than alone.

## Route search

The walk (\`WalkRoute\`) on a fresh copy of the graph each iteration, the copy made outside
the timed part, beside the Boost Graph Library finding a path on the same graph: an
\`adjacency_list<vecS, vecS, undirectedS>\` built once, untimed, then
\`breadth_first_search\` or \`depth_first_visit\` with a visitor that records each tree
edge's predecessor and throws once the end is discovered, and the path read back from the
predecessors (timed: the search, its colour map and the path). A throwing visitor is the
fast way to stop either search; \`depth_first_visit\`'s terminator only prunes below a vertex,
so the search would still go through every edge waiting on its stack. The BGL searches
look for any path, not the walk's route, so they may stop much earlier; the bracket gives
the length of the path they found.

Walk steps are forward moves plus step-backs, from the edges the walk used and the route it
left (each forward move uses an edge and adds a position; each step-back removes one).
Ticks per step: $cycles_note.
The last column is the same walk telling an observer each step, which writes it into the
fixed record a trace of the walk keeps (\`WalkRouteObserved\`); the walk column is the walk
with no observer, whose loop keeps nothing of the telling.

| graph, start → end | walk | walk steps | ticks / step | BGL breadth-first (path positions) | BGL depth-first (path positions) | walk / faster BGL, walk faster? | plain reference walk | one vertex at a time | walk allocations | walk telling an observer each step (/ walk) |
|---|---|---|---|---|---|---|---|---|---|---|
$route_rows

Where BGL is faster: the walk must follow its rule (the lowest remaining neighbour first,
every edge at most once, a step back when stuck), so on the random graphs it takes hundreds
or thousands of steps where a search for any path stops after a few vertices; and on the
cut-off graph, where both go through every edge, the walk's steps form one chain in which
each step's row comes from the step before, while BGL's search reads its adjacency vectors
straight through.

## Bytes written to the terminal

Scripted whole runs of the program, each frame it presents (before every key wait and at the
end) rendered as the terminal would get it. The lower bound of a frame, against the frame
before it: every changed cell's glyph bytes (UTF-8) once; one cursor position (CUP) per run
of adjacent changed cells in a row, except a run that starts where the cursor already is;
the SGR of the colour mode wherever the attribute changes along the changed cells; the
frame's BELs; and one CUP when the cursor must end elsewhere than the last glyph left it.
Hiding and showing the cursor count nothing. Full redraw: the renderer after
\`Invalidate()\` at every frame. Goal: sent within 1.3 times the lower bound.

Runs: the example pass (vertex count 3; neighbours "2 0", "3 0"; Esc at both picture
prompts; start 1, end 3; Esc at the continue gate); every edge among 1..49 and 49-50 typed in,
from 1 to 50 (a route report of 1177 positions); the complete graph on 255 vertices typed in,
from 1 to 255. Lists are typed as numbers between blanks, a line ended with Enter before it
reaches 120 characters.

EOF
  cat "$bytes_table"
  cat <<EOF

## Key to terminal update

CPU time from a key's bytes reaching the key decoder to the renderer's bytes being ready to
write (the write itself not included), true colour. The digit changes the cell under the
cursor, which stays: its bytes are the glyph and the cursor put back. Goal: a digit under
50 µs.

| key | median | bytes sent |
|---|---|---|
$key_rows

## Start-up, memory and idle CPU

Each program started $runs times on an 80 x 25 pty held by the measuring program, which
answers a device-attributes query (ESC [ c) at once with ESC [ ? 62 ; 22 c. Start-up is the
wall time from just before the fork to the first screen read in full: for graphroute the
title text and the cursor shown after it, for less the last line of a 20-line file, for
/bin/true the pty closing (the floor of starting any program this way). Peak resident memory
is the child's ru_maxrss. The programs run in turn, so a drift of the machine hits all alike.

EOF
  cat "$pty_table"
  cat <<EOF

Goal for the idle wait: zero ticks.

## Pictures

The complete graph on 255 vertices, the biggest picture there is: 64,770 lines (every
edge drawn from each end), then 255 discs and labels. \`DrawGraph\` is the drawing into the
graphics screen; \`KeyToLastPictureByte\` is the whole way from the key at the prompt to the
last byte of the picture written (to /dev/null, for a 100 x 37 terminal of 10 x 20 cells,
so 640 x 480 pixels), through each of the three outputs: goal under 16.7 ms, one frame at
60 Hz. \`StepToLastFrameByte\` is one step of the traced walk (\`--trace\`) from 1 to 255 on
that graph, from the step to the last byte of its frame written over the frame before
(each edge drawn once in its colour, the discs, the counter; then the output), with the
terminal bytes per frame: goal under 16.7 ms too. Then the encoders on their own, on the
same picture.

$pictures

Our sixel encoder beside img2sixel (Debian's libsixel-bin) on the same 16-colour
640 x 480 PNG of that picture, each run as a whole process $runs times in turn;
medians. Goal: no more bytes than img2sixel, and faster.

| encoder | bytes | wall | CPU |
|---|---|---|---|
EOF
  cat "$sixel_table"
  cat <<EOF

## Terminal answers out of reason

The program on a pty held by the measuring program, which answers the start-up questions as a
terminal with kitty graphics and sixel would, with one answer under test among them: a cell
size of 65535 x 65535 pixels, or a text area of 100000 x 100000, which the program takes for
no answer. A small graph is typed, Enter at the picture prompt; the picture is read whole,
then SIGTERM ends the program. Peak resident memory is the child's ru_maxrss (goal: under
64 MB for any answer); "key to picture" the wall time from the keys written to the picture's
last byte read. Then the largest picture the program draws (enlarged four times, the most it
enlarges), and SIGTERM sent at moments from 0 to 40 ms after the Enter that starts it, timed
to the program reaped (goal: under 200 ms).

EOF
  cat "$hostile_table"
  cat <<EOF

## Graph files

\`graphroute examples/complete-255.txt\` (the complete graph on 255 vertices, 32,385 edges, in
the typed format) on an 80 x 25 pty held by the measuring program, $runs runs in turn with
plain \`graphroute\`: start-up to the first gate, the file read and checked before it; then
Enter at the gate to the graph picture's prompt read in full, while the file's 32,639 numbers
are typed through the dialogue's own graph entry. Keys typed ahead send no frame of their own,
so the terminal gets only the prompt's screen: its bytes beside the same screen drawn in full
on a cleared terminal. Goals: under 50 ms from start to the prompt, under 1.1 times the bytes.

Then the batch route from 1 to 255 on the same graph as whole processes, run in turn $runs
times: graphroute beside the same job in Python $python_version, run as \`$python\` itself
(\`bench/tools/python_route.py\`, on the graph's edge list): our walk written again in Python
from its rule (the lowest-numbered neighbour by an unused edge, every edge once, a step back
when stuck), on lists read by hand, on NetworkX $networkx's graph and on igraph $igraph's,
which must print our route exactly; then the libraries' own shortest paths, a lighter job
than the walk; and \`/bin/true\`, the floor of starting any program. The ratios are of
medians from this one run.

EOF
  cat "$graph_file_table"
  cat <<EOF

## Graph file formats

Each format read as a whole process, \`graphroute --vertices FILE\`, beside
NetworkX $networkx_debian reading the same file with its own reader for that format
(\`bench/tools/networkx_read.py\`, run by \`/usr/bin/python3\`), ${FORMAT_RUNS:-10} runs in turn.
The file is the largest graph each is read with, the complete graph on 255 vertices (32,385
edges), its vertices named v0..v254 where the format names them, written by
\`bench/graph_formats_run.cpp\` as each format's writers give it. Goal: at most 0.1 times
NetworkX's time; the ratio is of medians from this one run.

EOF
  cat "$formats_table"
  cat <<EOF

## The walk as files

\`--trace-frames\` on 255 vertices and 600 random edges (seed 600), from 1 to 255, as whole
processes run in turn $trace_runs times, beside the same frames made with Python and PIL $pil
(\`bench/tools/pil_frames.py\`: each frame drawn from nothing with \`ImageDraw\` lines, ellipses
and text, then saved as a 16-colour PNG, the walk read from our \`--trace --json\`). Per frame:
the median wall and CPU time over the frames written, and the bytes. Goal: at least twice as
fast per frame, and no larger. Our frames are 4-bit palette PNG, unfiltered rows, the image
data deflated by libdeflate at level 6; the stepper keeps the lines in layers and draws only
the route anew.

Then \`--trace-animation\` of the complete graph on 255 vertices (\`examples/complete-255.txt\`)
from 1 to 255, the walk's 506 steps grouped into the frames of 20 s at 150 ms, beside
ImageMagick $magick making a GIF of the same frames as PNG files (taken out of ours once with
\`convert -coalesce\`, untimed). Goal: at least 10 times as fast, and no larger.

Then our PNG files beside PIL's for the very same pictures: every file \`--picture\` and
\`--trace-frames\` wrote, on the complete graph on 255 vertices and on G(100, 0.3) (each pair
joined with probability 0.3, seed 100), read and saved again by PIL $pil with its defaults
(\`bench/tools/pil_resave.py\`: zlib level 6, no filter). Goal: at most 1.00 times PIL's bytes.
And the same jobs timed beside PIL drawing them: \`--picture\` beside
\`bench/tools/pil_frames.py --picture\` (the graph's picture drawn and saved once), as whole
processes, and \`--trace-frames\` on G(100, 0.3) per frame beside \`pil_frames.py\`, $trace_runs runs
in turn. Goal: at least twice as fast.

EOF
  cat "$trace_files_table"
  cat <<EOF

## Web page

\`make web\`'s page (\`bench/web_page.mjs\`, Playwright driving $chromium_version headless,
with no GPU, so WebGL is drawn in software, the page served by Python's \`http.server\` on
127.0.0.1, an 800 x 600 window), medians and 95th percentiles, each figure also with Chromium's
CPU slowed down 4 times (DevTools' CPU throttling, a school laptop's speed). Page load:
navigation start to the first frame whose terminal shows the title, each of $runs runs in a fresh
browser context with nothing cached. A typed digit at the count prompt, 50 keys: the key's event
time to the animation frame after the terminal's first render that took in the echo, the frame
in which the browser has painted it. The complete graph on 255 vertices from
\`examples/complete-255.txt\`, $runs runs: Enter at the picture prompt to the first frame whose
image layer holds the picture's last pixel (its bottom-right corner, in the last sixel band).
And the page's own JavaScript (\`graphroute.js\`, \`page*.js\`, \`page-catalogues.js\`, the service
worker) and \`graphroute.wasm\` as gzip -9 sends them; the terminal library and the font are not
counted. The page asks for the font and the program at once and compiles the program while the
font loads.

EOF
  cat "$web_table"
  cat <<'WHY'

Where a goal is missed, why. The size: the program is built with link-time optimisation, the
readers and the dialogue at -Oz, and Asyncify kept off every function that never waits
(`tools/asyncify-remove-list.sh`); what is left is mostly the GraphML reader's expat, the JSON
reader's parser and the Asyncify instrumentation of the functions that do wait. Built with no
Asyncify at all (a page that cannot wait for keys) the page's own files still come to about
203 KB; this Emscripten (3.1.6) cannot combine WebAssembly exceptions with Asyncify, and Debian
has no closure compiler new enough for its JavaScript. The typed digit: the echo is in the
terminal about 1 ms after the key's event; the figure waits for the frame after the render, so
it holds at least one frame of compositing, done in software here (no GPU).
WHY
} >"$output"
echo "wrote $output" >&2
