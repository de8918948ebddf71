#!/usr/bin/env bash
# needs_none_of.sh PATTERN PROGRAM...: fails when a program needs a shared
# library whose name matches PATTERN (an extended regular expression) at load
# time, and when a program cannot be read at all: a missing file is a failure,
# not a program that needs nothing.
set -euo pipefail
pattern=$1
shift
(($#)) || { echo "needs_none_of.sh: no program given" >&2; exit 2; }
status=0
for program in "$@"; do
  dynamic=$(readelf --dynamic --wide "$program") || { echo "$program: cannot be read" >&2; exit 1; }
  while read -r needed; do
    echo "$program needs $needed at load time" >&2
    status=1
  done < <(grep -E "NEEDED.*\[($pattern)[^]]*\]" <<<"$dynamic" | sed 's/.*\[\(.*\)\]/\1/')
done
exit $status
