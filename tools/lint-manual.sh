#!/bin/sh
# Checks a manual page with mandoc's linter and groff's warnings, each when it
# is installed; any message at all fails. Exit 77 (skipped) when neither is,
# but where CI=true a check that cannot run fails.
set -u
page=$1
checked=0
failed=0
if command -v mandoc >/dev/null 2>&1; then
  checked=1
  messages=$(mandoc -T lint "$page" 2>&1) || failed=1
  [ -n "$messages" ] && failed=1 && printf 'mandoc -T lint:\n%s\n' "$messages"
fi
if command -v groff >/dev/null 2>&1; then
  checked=1
  messages=$(groff -ww -z -man "$page" 2>&1) || failed=1
  [ -n "$messages" ] && failed=1 && printf 'groff -ww -z -man:\n%s\n' "$messages"
fi
if [ "$checked" -eq 0 ]; then
  echo "neither mandoc nor groff is installed"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
exit "$failed"
