#!/bin/sh
# Builds the Debian package from a configured build tree into a scratch
# folder and reads it back: its control fields, with the library dependencies
# dpkg-shlibdeps computed, its files, a stripped binary and a gzipped manual
# page, the copyright, changelog and examples; then lintian, which must find
# no error and no warning. Without lintian the rest is checked and the test
# is skipped (exit 77), except where CI=true, where it fails.
#   tools/check-deb.sh BUILD_DIR
set -eu
build=$(realpath "${1:?usage: tools/check-deb.sh BUILD_DIR}")
for tool in cpack dpkg-deb dpkg-shlibdeps readelf gzip; do
  command -v "$tool" >/dev/null 2>&1 || { echo "not installed: $tool" >&2; exit 1; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/graphroute-deb-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

if ! cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  exit 1
fi
deb=$(find "$scratch/out" -maxdepth 1 -name 'graphroute_*.deb' | head -n 1)
[ -n "$deb" ] || { cat "$scratch/cpack.log" >&2; echo "FAIL: no package made" >&2; exit 1; }
echo "package: $(basename "$deb")"

info=$(dpkg-deb --info "$deb")
field() { printf '%s\n' "$info" | sed -n "s/^ $1: //p"; }
[ "$(field Package)" = graphroute ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
# The libraries the binary links, each named with a version, as dpkg-shlibdeps writes them.
# (extended regular expressions: the + of libstdc++ escaped; Debian 13 renamed
# libpng16-16 libpng16-16t64 for its 64-bit time_t)
for library in 'libc6' 'libstdc\+\+6' 'libpng16-16(t64)?' 'zlib1g' 'libdeflate0' 'libgif7'; do
  printf '%s\n' "$depends" | grep -Eq "(^|, )$library \(>= [^)]+\)" || fail "Depends lacks $library (>= ...)"
done

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/graphroute ./usr/share/man/man1/graphroute.1.gz \
  ./usr/share/doc/graphroute/copyright ./usr/share/doc/graphroute/changelog.gz \
  ./usr/share/doc/graphroute/examples/towns.dot ./usr/share/doc/graphroute/examples/cycle.txt \
  ./usr/share/locale/en/LC_MESSAGES/graphroute.mo; do
  printf '%s\n' "$contents" | grep -q " $path\$" || fail "no $path in the package"
done
printf '%s\n' "$contents" | grep -q ' ./usr/local/' && fail "files under /usr/local"
printf '%s\n' "$contents" | grep -q 'graphroute\.1$' && fail "an uncompressed manual page"

dpkg-deb -x "$deb" "$scratch/root"
readelf -S "$scratch/root/usr/bin/graphroute" | grep -q '\.symtab' && fail "the binary is not stripped"
[ -x "$scratch/root/usr/bin/graphroute" ] || fail "the binary is not executable"
gzip -t "$scratch/root/usr/share/man/man1/graphroute.1.gz" || fail "the manual page is not gzip"
gzip -dc "$scratch/root/usr/share/man/man1/graphroute.1.gz" | cmp -s - "$(dirname "$0")/../docs/graphroute.1" ||
  fail "the manual page differs from docs/graphroute.1"

doc="$scratch/root/usr/share/doc/graphroute"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no Expat (MIT) licence"
# The changelog's newest entry is the package's version.
changelog_version=$(gzip -dc "$doc/changelog.gz" | sed -n '1s/^graphroute (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(field Version)" ] ||
  fail "the changelog's version '$changelog_version' is not the package's '$(field Version)'"
field Maintainer | grep -q '@localhost' && fail "the maintainer's address is on localhost"

if ! command -v lintian >/dev/null 2>&1; then
  [ "${CI:-}" = true ] && fail "lintian is not installed"
  [ "$failed" -eq 0 ] && { echo "the package reads back as built; lintian is not installed: skipped"; exit 77; }
  exit "$failed"
fi
# Every finding is printed; an error or a warning fails the test.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || fail "lintian: $(cat "$scratch/lintian.log")"
grep -E '^[EW]: ' "$scratch/lintian.log" >&2 && fail "lintian found errors or warnings"

[ "$failed" -eq 0 ] && echo "the package reads back as built and lintian passes it"
exit "$failed"
