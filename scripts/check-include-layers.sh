#!/bin/sh
# Holds the includes of the program's sources to their layers: a file may
# include the files of its own folder and those of any layer below its own,
# never one beside or above it. The layers are listed in a table, lowest
# first (layers.txt at the top of the tree):
#
#   LAYER: PREFIX...              every file whose path starts with PREFIX is
#                                 in LAYER; the longest prefix that fits wins
#   only HEADER: PREFIX...        a header whose path starts with HEADER may be
#                                 included only by files under these prefixes
#                                 (and by files of its own folder)
#
#   sh scripts/check-include-layers.sh [ROOT [TABLE]]
#
# Scans every .h and .cpp under ROOT/editor and ROOT/model. Prints each
# include that breaks the table, with its file and line, and exits 1 when
# there is one; a source file the table places nowhere is refused too, so a
# new folder is placed in the table when it is made. Qt headers are named by
# class alone (<QLabel>, not <QtWidgets/QLabel>): a layer then finds only the
# headers of the Qt modules its library links. Only POSIX sh and awk.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
table=${2:-$root/layers.txt}
[ -r "$table" ] || { echo "check-include-layers: no table at $table" >&2; exit 2; }
table=$(cd "$(dirname "$table")" && pwd)/$(basename "$table")
cd "$root"
dirs=""
for d in editor model; do [ -d "$d" ] && dirs="$dirs $d"; done
[ -n "$dirs" ] || { echo "check-include-layers: no editor/ or model/ under $root" >&2; exit 2; }

# One line per source file ("F path") and per quoted include ("I path:line:text").
# shellcheck disable=SC2086
{
  find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's/^/F /'
  find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) -exec grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' {} + |
    sed 's/^/I /'
  find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) -exec grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Qt[A-Za-z]*/' {} + |
    sed 's/^/Q /'
} | awk -v table="$table" '
function fail(text) { print text; bad++ }
function folder(path) { sub(/[^\/]*$/, "", path); return path }
# The longest prefix of the table that `path` starts with, or "".
function unit(path,    p, best) {
  best = ""
  for (p in layerOf)
    if (index(path, p) == 1 && length(p) > length(best)) best = p
  return best
}
BEGIN {
  while ((getline line < table) > 0) {
    sub(/#.*/, "", line)
    if (line !~ /:/) continue
    head = line; sub(/:.*/, "", head); rest = line; sub(/^[^:]*:/, "", rest)
    n = split(rest, prefixes, /[ \t]+/)
    if (head ~ /^only[ \t]/) {
      header = head; sub(/^only[ \t]+/, "", header); gsub(/[ \t]/, "", header)
      allowed[header] = rest
      continue
    }
    gsub(/[ \t]/, "", head)
    rank[head] = ++layers
    for (i = 1; i <= n; i++) if (prefixes[i] != "") { layerOf[prefixes[i]] = head }
  }
  if (layers == 0) { print "check-include-layers: the table " table " names no layer"; broken = 1; exit 2 }
}
$1 == "F" {
  path = substr($0, 3)
  if (unit(path) == "") fail(path ": the layer table places this file in no layer")
  next
}
$1 == "Q" {
  rest = substr($0, 3); where = rest; sub(/:[^:]*$/, "", where)
  fail(where ": includes a Qt header by the path of its module: name the class alone (<QWidget>), so that only the modules a layer links are found")
  next
}
$1 == "I" {
  rest = substr($0, 3)
  file = rest; sub(/:.*/, "", file)
  lineno = rest; sub(/^[^:]*:/, "", lineno); sub(/:.*/, "", lineno)
  target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
  where = file ":" lineno
  if (target !~ /^(editor|model)\//) { fail(where ": includes \"" target "\": name it from the top of the tree"); next }
  from = unit(file); to = unit(target)
  if (from == "" || to == "") next  # said once, for the file itself
  refused = 0
  for (h in allowed) {
    if (index(target, h) != 1 || folder(target) == folder(file)) continue
    m = split(allowed[h], who, /[ \t]+/); ok = 0
    for (i = 1; i <= m; i++) if (who[i] != "" && index(file, who[i]) == 1) ok = 1
    if (!ok) { fail(where ": includes " target ", which only" allowed[h] " may include"); refused = 1; break }
  }
  if (refused) next
  if (from == to) next
  if (rank[layerOf[to]] < rank[layerOf[from]]) next
  if (rank[layerOf[to]] == rank[layerOf[from]])
    fail(where ": includes " target ", of another folder of its own layer " layerOf[from])
  else
    fail(where ": includes " target ", of layer " layerOf[to] ", above its own layer " layerOf[from])
}
END {
  if (broken) exit 2
  if (bad) { print bad " include(s) or file(s) out of their layers"; exit 1 }
  print "includes: every one points down its layers (" layers " layers)"
}'
