#!/bin/sh
# Makes the message template po/graphroute.pot again from the program's table
# of texts (src/dialogue/program_texts.h) and the web page's own
# (web/page_texts.js), and brings every po/*.po up
# to it, so a translator sees the texts that are new or changed:
#   tools/update-pot.sh          write po/graphroute.pot, merge it into po/*.po
#   tools/update-pot.sh --check  only fail when po/graphroute.pot is not current
# Needs gettext (xgettext, msgmerge).
set -eu
cd "$(dirname "$0")/.."
made=$(mktemp)
trap 'rm -f "$made"' EXIT INT TERM
# Every string of the table is a text; the comment above a text is the note
# the translator reads beside it.
xgettext --extract-all --add-comments --from-code=UTF-8 --language=C++ --no-location \
  --package-name=graphroute --package-version=1.0.0 --msgid-bugs-address=graphroute@users.noreply.invalid \
  -o "$made" src/dialogue/program_texts.h
xgettext --join-existing --extract-all --add-comments --from-code=UTF-8 --language=JavaScript --no-location \
  --package-name=graphroute --package-version=1.0.0 --msgid-bugs-address=graphroute@users.noreply.invalid \
  -o "$made" web/page_texts.js
# The creation date alone would make every run differ.
strip() { grep -v '^"POT-Creation-Date:' "$1"; }
if [ "${1:-}" = "--check" ]; then
  if [ "$(strip "$made")" != "$(strip po/graphroute.pot)" ]; then
    echo "po/graphroute.pot is not current: run tools/update-pot.sh" >&2
    exit 1
  fi
  exit 0
fi
if [ "$(strip "$made")" != "$(strip po/graphroute.pot 2>/dev/null || true)" ]; then
  cp "$made" po/graphroute.pot
fi
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-location "$po" po/graphroute.pot
done
