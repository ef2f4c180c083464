#!/bin/sh
# Renews the guide's screenshots (docs/images/guide-*.png) from the built
# editor: starts a private X server (Xvfb, on a display number it picks
# itself), runs zph_screenshots on it, and stops the server again.
#
#   sh docs/screenshots/take.sh [BUILD_FOLDER]
#
# Without Xvfb the screenshots are skipped with a message, not failed: the
# images already in the repository stay as they are.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
tool=$build/bin/zph_screenshots
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "screenshots: Xvfb is not installed; skipped (scripts/install-deps.sh installs it)"
  exit 0
fi
[ -x "$tool" ] || { echo "screenshots: $tool is missing; build it first (make docs)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
# -displayfd: the server chooses a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$work/display" ]; then
  echo "screenshots: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
display=:$(cat "$work/display")
mkdir -p "$root/docs/images"
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work LC_ALL=C.UTF-8 \
  "$tool" "$root/docs/images"
