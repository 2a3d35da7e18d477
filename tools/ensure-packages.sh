#!/bin/sh
# Makes sure what a make target needs is there. The arguments are Debian package
# names, the names the Makefile's lists keep.
#
# On Debian and Ubuntu the packages not installed yet are installed with
# apt-get (as root directly, otherwise through sudo), showing apt's summary of
# what it installs; nothing is installed, and apt is never called, when all of
# them are present. A name ending in ? is one a release may lack: where apt
# knows no such package it is named, left out, and the rest installed; the
# tests that need it skip and say why.
#
# Without apt-get, or with GRAPHROUTE_NO_INSTALL=1, nothing is installed: each
# package is looked for by what it brings (a command, a pkg-config module, a
# header, a Python module, a font), and every one missing is named in one
# message, with exit code 1.
set -eu

# What each package brings, as the check that finds it on any system.
# A package not in this table is taken as present when dpkg says so, and
# otherwise named as not checked, since nothing here knows how to find it.
checks() {
  cat <<'EOF'
cmake               command cmake
ninja-build         command ninja
g++                 command g++
make                command make
pkg-config          command pkg-config
libpng-dev          pkg-config libpng
zlib1g-dev          pkg-config zlib
libdeflate-dev      pkg-config libdeflate
libgtest-dev        pkg-config gtest
libvterm-dev        pkg-config vterm
libgraphviz-dev     pkg-config libcgraph
libgif-dev          header gif_lib.h
libbenchmark-dev    pkg-config benchmark
libboost-graph-dev  header boost/graph/adjacency_list.hpp
libclang-rt-dev     file /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a /usr/lib/llvm-*/lib/clang/*/lib/*-linux-gnu/libclang_rt.fuzzer.a
python3             command python3
python3-networkx    python networkx
python3-pil         python PIL
python3-igraph      python igraph
tmux                command tmux
dash                command dash
locales             file /usr/share/i18n/charmaps/KOI8-R.gz
mandoc              command mandoc
groff-base          command groff
libsixel-bin        command img2sixel
valgrind            command valgrind
xvfb                command Xvfb
xterm               command xterm
xdotool             command xdotool
x11-apps            command xwd
x11-utils           command xdpyinfo
netpbm              command xwdtopnm
fonts-dejavu-core   font DejaVu Sans Mono
kitty               command kitty
libgl1-mesa-dri     file /usr/lib/*/dri/swrast_dri.so
konsole             command konsole
mlterm              command mlterm
xfce4-terminal      command xfce4-terminal
stterm              command st
zutty               command zutty
screen              command screen
alacritty           command alacritty
dpkg-dev            command dpkg-shlibdeps
file                command file
binutils            command readelf
lintian             command lintian
jq                  command jq
less                command less
linux-perf          command perf
clang               command clang++
clang-tidy          command clang-tidy
cppcheck            command cppcheck
clang-format-19     command clang-format-19
gettext             command msgfmt
console-setup-linux file /usr/share/consolefonts/Uni2-VGA8.psf.gz
xfonts-base         file /usr/share/fonts/X11/misc/5x8.pcf.gz
emscripten          command emcc
nodejs              command node
npm                 command npm
node-acorn          file /usr/share/nodejs/acorn/package.json
chromium            command chromium
imagemagick         command convert
graphviz            command dot
graphviz-doc        file /usr/share/doc/graphviz/examples/graphs/undirected/*.gv
EOF
}

# Whether the thing a check names is there: "command NAME", "pkg-config NAME", ...
present() {
  kind=$1
  shift
  case "$kind" in
    command) command -v "$1" >/dev/null 2>&1 ;;
    pkg-config) command -v pkg-config >/dev/null 2>&1 && pkg-config --exists "$1" ;;
    header) printf '#include <%s>\n' "$1" | "${CXX:-c++}" -E -x c++ - >/dev/null 2>&1 ;;
    python) python3 -c "import $1" >/dev/null 2>&1 ;;
    font) command -v fc-list >/dev/null 2>&1 && fc-list "$*" | grep -q . ;;
    file) for found in "$@"; do [ -e "$found" ] && return 0; done; return 1 ;;
    *) return 1 ;;
  esac
}

installed_by_dpkg() {
  command -v dpkg-query >/dev/null 2>&1 || return 1
  case "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" in
    *"install ok installed"*) return 0 ;;
    *) return 1 ;;
  esac
}

# The names without their marks, each once, and which of them may be absent.
wanted=""
optional=""
for package in "$@"; do
  name=${package%\?}
  case " $wanted " in *" $name "*) continue ;; esac
  wanted="$wanted $name"
  [ "$name" != "$package" ] && optional="$optional $name"
done
is_optional() { case " $optional " in *" $1 "*) return 0 ;; esac; return 1; }

# A package's check, as the table keeps it ("" for a package not in it).
check_of() { printf '%s\n' "$table" | awk -v p="$1" '$1 == p { $1 = ""; sub(/^ +/, ""); print; exit }'; }
table=$(checks)

if [ "${GRAPHROUTE_NO_INSTALL:-}" != 1 ] && command -v apt-get >/dev/null 2>&1; then
  # What dpkg has; and Node.js and npm wherever they come from: a Node.js
  # installed from outside Debian brings its own npm, which Debian's must not
  # replace.
  missing=""
  for package in $wanted; do
    installed_by_dpkg "$package" && continue
    case "$package" in
      nodejs | npm)
        # shellcheck disable=SC2046 # the check's words
        present $(check_of "$package") && continue
        ;;
    esac
    missing="$missing $package"
  done
  [ -z "$missing" ] && exit 0

  echo "Installing missing Debian packages:$missing" >&2
  if [ "$(id -u)" -eq 0 ]; then
    as_root=""
  elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
  else
    echo "These packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
  fi
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # The names this release has no package of, among those it may lack.
  installing=""
  for package in $missing; do
    if is_optional "$package" && [ -z "$(apt-cache show --no-all-versions "$package" 2>/dev/null)" ]; then
      echo "Not in this release's packages, so not installed (the tests that need it skip): $package" >&2
      continue
    fi
    installing="$installing $package"
  done
  [ -z "$installing" ] && exit 0
  # apt's own summary (how many packages, how much to download and to disk)
  # and its errors; the rest of its output only when it fails.
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/graphroute-apt-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  # shellcheck disable=SC2086
  { $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $installing 2>&1
    echo $? >"$scratch/status"; } | tee "$scratch/log" |
    grep --line-buffered -E '^(E:|[0-9]+ upgraded, |Need to get |After this operation)' >&2 || true
  status=$(cat "$scratch/status")
  [ "$status" -eq 0 ] || tail -n 40 "$scratch/log" >&2
  exit "$status"
fi

# No installing: look for each package's check and gather what is missing.
missing=""
debian_names=""
unchecked=""
for package in $wanted; do
  check=$(check_of "$package")
  if [ -z "$check" ]; then
    installed_by_dpkg "$package" || unchecked="$unchecked $package"
    continue
  fi
  # shellcheck disable=SC2086 # the check's words: its kind, then its name or a file pattern
  present $check && continue
  if is_optional "$package"; then
    echo "graphroute: not found, and some releases lack it (the tests that need it skip): $check (Debian: $package)" >&2
    continue
  fi
  missing="$missing
  $check (Debian: $package)"
  debian_names="$debian_names $package"
done
[ -z "$unchecked" ] ||
  echo "graphroute: not checked, as nothing here knows how to find them:$unchecked" >&2
[ -z "$missing" ] && exit 0

if [ "${GRAPHROUTE_NO_INSTALL:-}" = 1 ]; then
  why="GRAPHROUTE_NO_INSTALL=1, so nothing is installed"
else
  why="there is no apt-get here, so nothing is installed"
fi
cat >&2 <<EOF
graphroute: these are missing ($why):$missing
Install them with your system's package manager (the Debian names:$debian_names), then run make again.
EOF
exit 1
