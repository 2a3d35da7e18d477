#!/bin/sh
# Fetches Debian's expat source (the version Debian's libexpat1-dev is built
# from, with Debian's security fixes) into DIR/expat, for the web page's
# build: Emscripten has no expat of its own, and a page cannot link the
# system's library. apt-get reads a list of Debian's source packages kept in
# DIR, so the machine's own apt set-up is left as it is. Nothing is fetched
# when DIR/expat is already there. Exits non-zero when the source cannot be had;
# the page is then built without its GraphML reader.
# Usage: tools/fetch-expat-source.sh DIR
set -eu
mkdir -p "$1"
dir=$(cd "$1" && pwd)  # apt-get takes its lists' folders as absolute paths
if [ -f "$dir/expat/expat/CMakeLists.txt" ]; then
  exit 0
fi
mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/download"
cat > "$dir/sources.list" <<'LIST'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
apt_options="-o Dir::Etc::SourceList=$dir/sources.list -o Dir::Etc::SourceParts=/nonexistent \
  -o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir/cache -o APT::Sandbox::User=root -q"
# shellcheck disable=SC2086 # the options are words
apt-get $apt_options update >"$dir/update.log" 2>&1
# shellcheck disable=SC2086
(cd "$dir/download" && apt-get $apt_options source --download-only expat >"$dir/source.log" 2>&1)
rm -rf "$dir/unpacked"
dpkg-source -x --no-check "$dir"/download/expat_*.dsc "$dir/unpacked" >"$dir/unpack.log" 2>&1
# Debian's fixes test '#if XML_DTD == 1', which autotools' configuration
# defines as 1 and CMake's as empty: give CMake's the value.
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/; s/^#cmakedefine XML_NS$/#cmakedefine XML_NS 1/' \
  "$dir/unpacked/expat/expat_config.h.cmake"
mv "$dir/unpacked" "$dir/expat"
