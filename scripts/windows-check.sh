#!/bin/sh
# The Windows program from the same source: cross-compiles Kestrel.exe with
# mingw-w64 and runs it under Wine on the classic regression decks and on the
# command-line forms, comparing every byte with the Linux program.
# usage: windows-check.sh LINUX_KESTREL [BUILD_DIR]
set -eu
linux=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$top/build-win}
mkdir -p "$build" && build=$(cd "$build" && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] && [ -x "$server" ] || { echo "windows-check: wine64 or wineserver not found" >&2; exit 1; }

cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKESTREL_BUILD_EDITOR=OFF -DKESTREL_BUILD_BENCH=OFF \
  -DKESTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target Kestrel -j "${JOBS:-4}" >"$build/build.log" 2>&1 ||
  { cat "$build/build.log"; exit 1; }
exe=$build/bin/Kestrel.exe

# A private Wine prefix, made once and kept in the build folder, and one
# server kept running for all the runs: a server that stops after each
# program and starts again for the next one now and then fails a run.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
"$server" -p
trap '"$server" -k 2>/dev/null || true' EXIT
"$wine" cmd /c exit >/dev/null 2>&1 || true

# Kestrel.exe as a program that check.sh and the forms below can start.
runner=$build/kestrel-wine
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$exe" >"$runner"
chmod +x "$runner"

regression="$top/../shared/regression/check.sh"
if [ -x "$regression" ] || [ -f "$regression" ]; then
  echo "== classic regression decks, Windows program"
  sh "$regression" "$runner"
fi

echo "== command-line forms, Windows against Linux"
sh "$top/scripts/cli-forms-check.sh" "$linux" "$runner"
