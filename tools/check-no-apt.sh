#!/bin/sh
# The set-up on a system without apt-get, or with GRAPHROUTE_NO_INSTALL=1:
# make build installs nothing, and when something is missing it names every
# missing thing in one message and exits non-zero before configuring.
#   tools/check-no-apt.sh SOURCE_DIR
# The system is simulated by a PATH of links to every command on this one but
# those taken away, and a pkg-config that finds no module.
set -eu
source=$(realpath "${1:?usage: tools/check-no-apt.sh SOURCE_DIR}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/graphroute-no-apt-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
make=$(command -v make)

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# A bin folder holding every command of this PATH but the ones named.
bin_without() {
  folder="$scratch/bin-$1"
  mkdir -p "$folder"
  shift
  old_ifs=$IFS
  IFS=:
  for directory in $PATH; do
    IFS=$old_ifs
    for command in "$directory"/*; do
      name=${command##*/}
      if [ ! -x "$command" ] || [ -e "$folder/$name" ]; then continue; fi
      case " $* " in *" $name "*) continue ;; esac
      ln -s "$command" "$folder/$name"
    done
  done
  IFS=$old_ifs
  echo "$folder"
}

# A stand-in that records being called: neither may ever be.
record_calls() {
  for name in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$name" "$scratch" >"$1/$name"
    chmod +x "$1/$name"
  done
}

# make build in a scratch build folder; its messages land in $scratch/errors.
build() {
  path=$1
  shift
  env PATH="$path" "$@" "$make" -s -C "$source" build RELEASE_DIR="$scratch/build" \
    >"$scratch/output" 2>"$scratch/errors"
}

# Everything the build needs is there, only apt-get is not: nothing is missing.
plain=$(bin_without plain apt-get apt sudo)
if ! env PATH="$plain" "$source/tools/ensure-packages.sh" cmake ninja-build g++ make pkg-config \
  libpng-dev zlib1g-dev 2>"$scratch/errors"; then
  fail "with every tool present, the check without apt-get failed: $(cat "$scratch/errors")"
fi

# One message naming every missing thing, exit non-zero, nothing configured.
expect_one_message() {
  what=$1
  if [ "$2" -eq 0 ]; then fail "$what: make build succeeded"; fi
  [ ! -e "$scratch/build/CMakeCache.txt" ] || fail "$what: the build was configured all the same"
  lines=$(grep -c '^graphroute: these are missing' "$scratch/errors" || true)
  [ "$lines" -eq 1 ] || fail "$what: $lines messages, not one: $(cat "$scratch/errors")"
  for name in 'command cmake' 'command ninja' 'pkg-config libpng' 'pkg-config zlib' \
    cmake ninja-build libpng-dev zlib1g-dev; do
    grep -q "$name" "$scratch/errors" || fail "$what: '$name' not named: $(cat "$scratch/errors")"
  done
  [ ! -e "$scratch/called" ] || fail "$what: called $(cat "$scratch/called")"
}

# No apt-get, no cmake, no ninja, and pkg-config finds no libpng or zlib.
lacking=$(bin_without lacking apt-get apt sudo cmake ninja)
status=0
build "$lacking" PKG_CONFIG_LIBDIR="$scratch/none" PKG_CONFIG_PATH= || status=$?
expect_one_message "without apt-get" "$status"

# apt-get and sudo there, but GRAPHROUTE_NO_INSTALL=1: neither is called.
record_calls "$lacking"
status=0
build "$lacking" PKG_CONFIG_LIBDIR="$scratch/none" PKG_CONFIG_PATH= GRAPHROUTE_NO_INSTALL=1 ||
  status=$?
expect_one_message "GRAPHROUTE_NO_INSTALL=1" "$status"
grep -q 'GRAPHROUTE_NO_INSTALL=1' "$scratch/errors" || fail "the message does not say why"

# make test runs make web first: still one message, naming what each of them
# lacks (the page's emcc, the terminals' xterm, the build's cmake), before
# anything is built. The release's optional terminal is not among them.
web_lacking=$(bin_without web-lacking apt-get apt sudo cmake emcc xterm mlterm)
status=0
env PATH="$web_lacking" GRAPHROUTE_NO_INSTALL=1 "$make" -s -C "$source" test TEST_DIR="$scratch/test" \
  WEB_BUILD_DIR="$scratch/web-cmake" WEB_DIR="$scratch/web" >"$scratch/output" 2>"$scratch/errors" || status=$?
[ "$status" -ne 0 ] || fail "make test without cmake, emcc or xterm succeeded"
lines=$(grep -c '^graphroute: these are missing' "$scratch/errors" || true)
[ "$lines" -eq 1 ] || fail "make test: $lines messages, not one: $(cat "$scratch/errors")"
for name in 'command emcc' 'command xterm' 'command cmake' emscripten xterm cmake; do
  grep -q "$name" "$scratch/errors" || fail "make test: '$name' not named: $(cat "$scratch/errors")"
done
grep -q '(Debian: mlterm)' "$scratch/errors" && ! grep -q 'some releases lack it' "$scratch/errors" &&
  fail "make test: mlterm named as needed: $(cat "$scratch/errors")"
[ ! -e "$scratch/test" ] && [ ! -e "$scratch/web" ] || fail "make test built something all the same"

[ "$failed" -eq 0 ] && echo "without apt-get: nothing installed, every missing thing named once"
exit "$failed"
