#!/bin/sh
# Puts the page together in one folder: the page's own files, the program as
# Emscripten built it with its message catalogues (locale/LANG/LC_MESSAGES/graphroute.mo,
# fetched by the page for the language it runs in), the terminal library from web/node_modules (npm ci),
# and the font from Debian's fonts-dejavu-core, with its licence.
# Usage: web/assemble.sh EMSCRIPTEN_BUILD_DIR OUT_DIR
set -eu
build=$1
out=$2
web=$(dirname "$0")
modules=$web/node_modules/@xterm
fonts=/usr/share/fonts/truetype/dejavu
rm -rf "$out"
mkdir -p "$out"
cp "$web/index.html" "$web/page.js" "$web/page.css" "$out/"
cp "$build/graphroute.js" "$build/graphroute.wasm" "$out/"
cp -R "$build/locale" "$out/locale"
cp "$modules/xterm/lib/xterm.js" "$modules/xterm/css/xterm.css" "$out/"
cp "$modules/addon-image/lib/addon-image.js" "$out/"
cp "$modules/xterm/LICENSE" "$out/xterm-LICENSE.txt"
cp "$modules/addon-image/LICENSE" "$out/addon-image-LICENSE.txt"
cp "$fonts/DejaVuSansMono.ttf" "$out/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/DejaVu-LICENSE.txt"
echo "page in $out"
