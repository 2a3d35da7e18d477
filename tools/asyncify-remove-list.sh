#!/bin/sh
# The page's functions that never wait, one a line, for Emscripten's
# ASYNCIFY_REMOVE: Asyncify then leaves them as compiled. Every function that
# throws, or calls one through an exception landing pad, otherwise counts as
# one that may wait (Emscripten's exceptions call back in through JavaScript),
# which more than doubles the readers' code.
# Usage: tools/asyncify-remove-list.sh NM OUT ARCHIVE... [-not MEMBER.o...]
# Functions defined in the archives' members are listed, but those of the
# members named after -not (which hold the screen or the program, and so
# reach the console's waits) and the standard library's, shared with code
# that does wait.
set -eu
nm=$1
out=$2
shift 2
archives=
skipped=
while [ $# -gt 0 ]; do
  case $1 in
    -not) shift; skipped="$*"; break ;;
    *) archives="$archives $1"; shift ;;
  esac
done
# shellcheck disable=SC2086  # the archives are words
"$nm" -C --defined-only $archives 2>/dev/null | awk -v skipped=" $skipped " '
  /:$/ { member = $0; sub(/:$/, "", member); keep = index(skipped, " " member " ") == 0; next }
  keep && $2 ~ /^[TtWw]$/ { sub(/^[^ ]+ [^ ]+ /, ""); print }' |
  grep -v -e '^std::' -e '^__' -e '^void std::' -e 'nlohmann' |
  # Each name cut before its parameters and widened with a wildcard (one
  # pattern for a function's overloads), so that the list fits on wasm-opt's
  # command line; a cut that would leave brackets unpaired keeps the whole
  # name, and a name whose brackets do not pair (operator<) stays out, since
  # wasm-opt cannot read it. nlohmann-json's parser takes one pattern.
  awk '
    function Paired(text,   i, c, round, angle) {
      round = 0; angle = 0
      for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == "(") round++; else if (c == ")") round--
        else if (c == "<") angle++; else if (c == ">") angle--
        if (round < 0 || angle < 0) return 0
      }
      return round == 0 && angle == 0
    }
    {
      name = $0; plain = name
      gsub(/\(anonymous namespace\)/, "@anonymous namespace@", plain)
      angle = 0; cut = 0
      for (i = 1; i <= length(plain) && !cut; i++) {
        c = substr(plain, i, 1)
        if (c == "<") angle++; else if (c == ">") angle--
        else if (c == "(" && angle == 0 && i > 1) cut = i
      }
      head = cut ? substr(name, 1, cut) : ""
      if (cut && Paired(substr(head, 1, cut - 1))) print head "*)*"
      else if (Paired(name)) print name
    }
    END { print "*nlohmann::*" }' |
  LC_ALL=C sort -u > "$out.new"
mv "$out.new" "$out"
