#!/bin/sh
# Reviewer's checks: runs Kestrel on small decks whose answers, or the
# relations between whose answers, are known without the program (closed
# forms, hand calculations, numerical integrals), and prints Kestrel's
# unrounded results beside them with each check's tolerance.
#
#   sh docs/checks/run-checks.sh [KESTREL]            print the figures
#   sh docs/checks/run-checks.sh --compare [KESTREL]  also fail when the figures
#                                                     quoted in docs/checks/README.md differ
#   sh docs/checks/run-checks.sh --update [KESTREL]   rewrite the figures in the page
#
# The exit status is 1 when a check fails (or, with --compare, when the page
# is stale). It needs Python 3 and its standard library only.
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 > /dev/null 2>&1 || { echo "run-checks: python3 is needed" >&2; exit 2; }
exec python3 -B "$here/run_checks.py" "$@"
