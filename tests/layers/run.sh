#!/bin/sh
# The include check on a small tree that breaks its table in each way it can
# be broken: it must name every one of them, file and line, and fail.
set -u
here=$(cd "$(dirname "$0")" && pwd)
got=$(sh "$here/../../scripts/check-include-layers.sh" "$here/tree")
status=$?
if [ "$status" -ne 1 ]; then
  echo "check-include-layers: exit status $status on a tree that breaks its layers, not 1"
  exit 1
fi
if [ "$(printf '%s\n' "$got" | sort)" != "$(sort "$here/expected.txt")" ]; then
  echo "check-include-layers printed:"; printf '%s\n' "$got"
  echo "expected (in any order):"; cat "$here/expected.txt"
  exit 1
fi
echo "check-include-layers: every break named"
