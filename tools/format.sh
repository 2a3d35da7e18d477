#!/bin/sh
# clang-format over every C++ source of the tree, as .clang-format says:
# src/, tests/, bench/ and fuzz/. make format rewrites them in place; with
# --check nothing is written and each file that is not as the formatter leaves
# it is named, with exit code 1 (the test `formatting`). One major version
# lays the tree out, clang-format-19 (Debian's package of that name on 12 and
# 13 alike): each version lays some code out its own way. Without it the check
# is skipped (exit 77), except where CI=true, where it fails.
#   tools/format.sh [--check] [SOURCE_DIR]
set -eu
check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
cd "${1:-$(dirname "$0")/..}"
formatter=clang-format-19
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "$formatter is not installed (Debian: clang-format-19)" >&2
  [ "$check" = true ] && [ "${CI:-}" != true ] && exit 77
  exit 1
fi
files=$(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
if [ "$check" = false ]; then
  # shellcheck disable=SC2086 # one file name a word; the tree's names hold no blanks
  "$formatter" -i $files
  exit 0
fi
# One run over all: each place it would change is a "FILE:LINE:COLUMN: error" line.
status=0
# shellcheck disable=SC2086
report=$("$formatter" --dry-run --Werror $files 2>&1) || status=$?
unformatted=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | LC_ALL=C sort -u)
if [ "$status" -ne 0 ] && [ -z "$unformatted" ]; then
  printf 'clang-format failed:\n%s\n' "$report" >&2
  exit 1
fi
if [ -n "$unformatted" ]; then
  echo "not as make format leaves them (run make format):" >&2
  # shellcheck disable=SC2086 # a name a line
  printf '  %s\n' $unformatted >&2
  exit 1
fi
echo "every C++ file is as make format leaves it"
