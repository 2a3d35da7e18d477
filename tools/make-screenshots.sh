#!/bin/sh
# Makes the screenshots under docs/ by running the real program in xterm under
# Xvfb and typing at it, so they can be made again after any change:
#   tools/make-screenshots.sh [build/graphroute] [docs]
# Needs xvfb, xterm, kitty, xdotool, x11-apps and netpbm (installed when missing).
set -eu
cd "$(dirname "$0")/.."
binary=$(realpath "${1:-build/graphroute}")
out=$(realpath "${2:-docs}")
tools/ensure-packages.sh xvfb xterm xdotool x11-apps netpbm fonts-dejavu-core kitty libgl1-mesa-dri
[ -x "$binary" ] || { echo "no binary at $binary (make build first)" >&2; exit 1; }

display=:$(( $$ % 400 + 100 ))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
terminal=""
# Only what this script started is ended, each by its own pid.
trap 'quit 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT INT TERM
export DISPLAY="$display"
sleep 1

# An 8-vertex graph whose route from 1 to 8 steps back once.
count="8"
lists="2 3 5 0|4 6 0|4 7 0|8 0|6 0|0|8 0"

window=""
graphics=""
# The dialogue's language: Russian, whatever the user reads, but where a shot says otherwise.
language=ru
# start XTERM-ARGS...: a fresh xterm running the program, 100 x 32 cells.
start() {
  env LANGUAGE=$language ${graphics:+GRAPHROUTE_GRAPHICS=$graphics} xterm "$@" -fa 'DejaVu Sans Mono' -fs 11 -geometry 100x32+0+0 -bg black -fg grey \
    -xrm 'XTerm*allowWindowOps: true' -e "$binary" &
  terminal=$!
  await_window xterm
}
# start_kitty: kitty running the program, with Mesa's software OpenGL under Xvfb.
start_kitty() {
  LANGUAGE=$language LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o font_family='DejaVu Sans Mono' -o font_size=11 \
    -o initial_window_width=100c -o initial_window_height=32c -o remember_window_size=no "$binary" \
    >/dev/null 2>&1 &
  terminal=$!
  await_window kitty
}
await_window() {
  for _ in $(seq 100); do
    window=$(xdotool search --sync --onlyvisible --class "$1" 2>/dev/null | head -n 1) && break
    sleep 0.1
  done
  xdotool mousemove --window "$window" 200 200
  sleep 2
}
key() { xdotool key --delay 60 "$@"; sleep 0.5; }
type() { xdotool type --delay 60 "$1"; sleep 0.3; }
shot() { sleep 1.5; xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png"; }
# quit: ends the terminal this script started last, by its pid; closing its
# pty sends the program SIGHUP, which it ends on after putting the terminal back.
quit() {
  [ -n "$terminal" ] || return 0
  kill "$terminal" 2>/dev/null || true
  wait "$terminal" 2>/dev/null || true
  terminal=""
}

lists_up_to_pictures() {
  key Return; type "$count"; key Return; key x
  echo "$lists" | tr '|' '\n' | while IFS= read -r list; do type "$list"; key Return; done
}

# Plain xterm: text screens, the brown of the boxes, and the text-cell picture.
start
shot title
key Return; type "$count"; key Return; key x; type "2 3 5"
shot neighbours
quit

# The picture in text cells, as in a terminal without pixels.
graphics=cells start
lists_up_to_pictures
key Return
shot cells-picture
quit

# xterm as a VT340 shows sixel pictures.
graphics="" start -ti vt340
lists_up_to_pictures
key Return
shot graph-picture
key x; type 1; key Return; type 8; key Return
shot report
key Return
shot route-picture
quit

# The same report in English, from the catalogue beside the binary.
language=en
start
lists_up_to_pictures
key Escape
type 1; key Return; type 8; key Return
shot report-english
quit

# And in each of the other languages shipped, for the README's Languages.
for language in de fr es uk; do
  start
  lists_up_to_pictures
  key Escape
  type 1; key Return; type 8; key Return
  shot report-$language
  quit
done
language=ru

# kitty shows the pictures through its own graphics protocol.
if command -v kitty >/dev/null 2>&1; then
  start_kitty
  lists_up_to_pictures
  key Return
  shot kitty-picture
  quit
fi

echo "screenshots written to $out"
