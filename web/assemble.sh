#!/bin/sh
# Puts the page together in one folder: the page's own files, the program as
# Emscripten built it with its message catalogues (locale/LANG/LC_MESSAGES/graphroute.mo,
# fetched by the page for the language it runs in, and page-catalogues.js, the
# same for the page's own texts), the terminal library from web/node_modules (npm ci),
# the font from Debian's fonts-dejavu-core, with its licence, and the source it was built from.
# Usage: web/assemble.sh EMSCRIPTEN_BUILD_DIR OUT_DIR
set -eu
build=$1
out=$2
web=$(dirname "$0")
modules=$web/node_modules/@xterm
fonts=/usr/share/fonts/truetype/dejavu
rm -rf "$out"
mkdir -p "$out"
cp "$web/index.html" "$web/page.js" "$web/page_texts.js" "$web/page_keys.js" "$web/page_link.js" "$web/page_fit.js" "$web/page.css" "$out/"
cp "$build/graphroute.js" "$build/graphroute.wasm" "$out/"
cp -R "$build/locale" "$out/locale"
node "$web/page_catalogues.mjs" "$build/locale" "$out/page-catalogues.js"
cp "$modules/xterm/lib/xterm.js" "$modules/xterm/css/xterm.css" "$out/"
cp "$modules/addon-image/lib/addon-image.js" "$modules/addon-webgl/lib/addon-webgl.js" "$out/"
cp "$modules/xterm/LICENSE" "$out/xterm-LICENSE.txt"
cp "$modules/addon-image/LICENSE" "$out/addon-image-LICENSE.txt"
cp "$modules/addon-webgl/LICENSE" "$out/addon-webgl-LICENSE.txt"
cp "$fonts/DejaVuSansMono.ttf" "$out/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/DejaVu-LICENSE.txt"
# The source link's target: the tree as committed, or, outside a git checkout,
# the files the build reads.
root=$web/..
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$root" archive --format=tar.gz --prefix=graphroute/ -o "$(realpath "$out")/graphroute-source.tar.gz" HEAD
else
  tar -czf "$out/graphroute-source.tar.gz" -C "$root" --exclude=node_modules --exclude=build \
    --transform 's,^\.,graphroute,' .
fi
# The service worker, last: it keeps every file above but the source (made
# to be downloaded, not to run the page), under a version from their contents.
files=$(cd "$out" && find . -type f ! -name graphroute-source.tar.gz | sed 's,^\./,,' | sort)
version=$(cd "$out" && cat $files | sha256sum | cut -c1-16)
list=$(printf '"./", '; for f in $files; do printf '"%s", ' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" "$web/service_worker.js" > "$out/service-worker.js"
echo "page in $out"
