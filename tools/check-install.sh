#!/bin/sh
# make install into a scratch DESTDIR from a configured build tree, then make
# uninstall without it, which must remove nothing and name the DESTDIR to give,
# then with the same DESTDIR: every file the install listed is there, then
# gone, and the list with them.
#   tools/check-install.sh SOURCE_DIR BUILD_DIR
set -eu
source=$(realpath "${1:?usage: tools/check-install.sh SOURCE_DIR BUILD_DIR}")
build=$(realpath "${2:?usage: tools/check-install.sh SOURCE_DIR BUILD_DIR}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/graphroute-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# make install without its build step: the build tree is the test's own.
make -s -C "$source" install-built RELEASE_DIR="$build" DESTDIR="$scratch" PREFIX=/usr/local \
  >"$scratch.log" 2>&1 || { cat "$scratch.log" >&2; rm -f "$scratch.log"; exit 1; }
rm -f "$scratch.log"
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] || { echo "FAIL: no $manifest" >&2; exit 1; }
for wanted in /usr/local/bin/graphroute /usr/local/share/man/man1/graphroute.1.gz \
  /usr/local/share/doc/graphroute/copyright /usr/local/share/doc/graphroute/examples/towns.dot \
  /usr/local/share/locale/en/LC_MESSAGES/graphroute.mo; do
  grep -qx "$wanted" "$manifest" || fail "$wanted not in the install list"
done
while IFS= read -r file; do
  [ -f "$scratch$file" ] || fail "installed $file is not there"
done <"$manifest"

# The installed program finds its English beside it, under the prefix's share/locale.
errors=$(env -u GRAPHROUTE_LOCALEDIR TERM=xterm "$scratch/usr/local/bin/graphroute" --language en \
  </dev/null 2>&1 >/dev/null || true)
case $errors in *"no messages"*) fail "the installed program finds no English catalogue: $errors" ;; esac

# Without the install's DESTDIR: the live system is not touched, the DESTDIR is named.
if make -s -C "$source" uninstall RELEASE_DIR="$build" >"$scratch.out" 2>&1; then
  fail "make uninstall without the install's DESTDIR succeeded"
fi
grep -q "DESTDIR=$scratch" "$scratch.out" || fail "the DESTDIR to give is not named: $(cat "$scratch.out")"
grep -q '^rm ' "$scratch.out" && fail "make uninstall without the DESTDIR removed files: $(cat "$scratch.out")"
rm -f "$scratch.out"
[ -f "$manifest" ] || fail "the install list went without the DESTDIR"
while IFS= read -r file; do
  [ -f "$scratch$file" ] || fail "$file went without the DESTDIR"
done <"$manifest"

make -s -C "$source" uninstall RELEASE_DIR="$build" DESTDIR="$scratch" >/dev/null
left=$(find "$scratch" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -f "$manifest" ] || fail "the install list is still there"

[ "$failed" -eq 0 ] && echo "installed and uninstalled under $scratch"
exit "$failed"
