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
# The prefix too is a scratch path, never /usr/local: an uninstall that wrongly
# ignored its DESTDIR would remove files here, not from the machine.
prefix=$scratch/prefix
dest=$scratch/dest

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# make install without its build step: the build tree is the test's own.
make -s -C "$source" install-built RELEASE_DIR="$build" DESTDIR="$dest" PREFIX="$prefix" \
  >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; exit 1; }
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] || { echo "FAIL: no $manifest" >&2; exit 1; }
for wanted in "$prefix/bin/graphroute" "$prefix/share/man/man1/graphroute.1.gz" \
  "$prefix/share/doc/graphroute/copyright" "$prefix/share/doc/graphroute/examples/towns.dot" \
  "$prefix/share/locale/en/LC_MESSAGES/graphroute.mo"; do
  grep -qx "$wanted" "$manifest" || fail "$wanted not in the install list"
done
while IFS= read -r file; do
  [ -f "$dest$file" ] || fail "installed $file is not there"
done <"$manifest"

# The installed program finds its English beside it, under the prefix's share/locale.
errors=$(env -u GRAPHROUTE_LOCALEDIR TERM=xterm "$dest$prefix/bin/graphroute" --language en \
  </dev/null 2>&1 >/dev/null || true)
case $errors in *"no messages"*) fail "the installed program finds no English catalogue: $errors" ;; esac

# Without the install's DESTDIR: nothing is removed, the DESTDIR is named.
out=$scratch/uninstall.out
if make -s -C "$source" uninstall RELEASE_DIR="$build" >"$out" 2>&1; then
  fail "make uninstall without the install's DESTDIR succeeded"
fi
grep -q "DESTDIR=$dest" "$out" || fail "the DESTDIR to give is not named: $(cat "$out")"
grep -q '^rm ' "$out" && fail "make uninstall without the DESTDIR removed files: $(cat "$out")"
[ -f "$manifest" ] || fail "the install list went without the DESTDIR"
while IFS= read -r file; do
  [ -f "$dest$file" ] || fail "$file went without the DESTDIR"
done <"$manifest"

make -s -C "$source" uninstall RELEASE_DIR="$build" DESTDIR="$dest" >/dev/null
left=$(find "$dest" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -f "$manifest" ] || fail "the install list is still there"

[ "$failed" -eq 0 ] && echo "installed and uninstalled under $dest"
exit "$failed"
