#!/bin/sh
# Reviewer's checks: runs Kestrel on a few small decks whose answers, or the
# relations between whose answers, are known without the program, and prints
# both side by side.
#
#   sh docs/checks/run-checks.sh [KESTREL]            print the figures
#   sh docs/checks/run-checks.sh --compare [KESTREL]  also fail when the figures
#                                                     quoted in docs/checks/README.md differ
#   sh docs/checks/run-checks.sh --update [KESTREL]   rewrite the figures in the page
#
# The exit status is 1 when a relation does not hold (or, with --compare,
# when the page is stale). Only POSIX sh and awk are used, so a reviewer can
# rerun it on any machine with the built program.
set -eu

mode=print
case "${1:-}" in
  --compare) mode=compare; shift ;;
  --update) mode=update; shift ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
kestrel=${1:-$root/build/bin/Kestrel}
page=$here/README.md
[ -x "$kestrel" ] || { echo "run-checks: no Kestrel program at $kestrel" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Prints, one line per receptor, the receptor's total and its per-link values
# from the results matrix of a standard report (every deck here has two or
# more links, so the matrix is printed and its total column holds four
# digits).
results() {
  "$kestrel" < "$1" | tr -d '\r\f\b' |
    awk -F'*' '/^ *[0-9]+\. RECPT +[0-9]+ \*/ && NF >= 3 { v = $2; for (i = 3; i <= NF; i++) v = v " " $i; gsub(/  +/, " ", v); sub(/^ /, "", v); sub(/ $/, "", v); print v }'
}
total_of() { results "$1" | awk -v n="$2" 'NR == n { print $1 }'; }

# ---------------------------------------------------------------------------
# 1. Mass balance of a long straight road across the wind.
#
# A 10 km road runs north (link A); a west wind blows across it, so every
# element lies at the same downwind distance x from a receptor east of the
# road, and the elements together must give the crosswind-integrated line
# source
#     C = 2 q / (sqrt(2 pi) sigma_z u) exp(-z^2 / (2 sigma_z^2)) * P3,
# q = 0.1726 N E ug/m/s, P3 = 0.99730 the share of a Gaussian within
# +-3 sigma_y (the model integrates that far), converted with
# F = 0.02241/28 ppm per ug/m3 at 0 C and sea level. Class A has no traffic
# shift and no bend of sigma_z, so sigma_z is the power law from
# sigma_z0 = 1.5 + 0.1 W/2/u at W/2 to 1112 m at 10 km (roughness 10 cm:
# factor 1). Link B carries no traffic; it is there so that the report
# prints the matrix, whose total column has room for four digits.
line_deck() { # $1 speed, $2 class, $3 volume, $4 factor, then receptor distances
  u=$1 cls=$2 vph=$3 ef=$4 lid=${LID:-1000.0}
  shift 4
  {
    printf 'Mass balance, road across the wind\r\n1Carbon Monoxide\r\n'
    printf '10.0 28.0 0.0 0.0 %d 2 1.0 0 0 0.0\r\n' $#
    for x in "$@"; do printf '%s 0 1.8\r\n' "$x"; done
    printf '1 0 -5000 0 5000 0 10 0 0 0\r\n'
    printf '1 5000 5000 5100 5000 0 10 0 0 0\r\n'
    printf '11101Across\r\n%s 0\r\n%s 0\r\n' "$vph" "$ef"
    printf '270.0 %s %s %s 15.0 0.0 0.0\r\n' "$u" "$cls" "$lid"
  }
}

# awk: sigma_z at x for class A, half width w2, speed u; and the line source.
closed_form='
function sigz(x, w2, u,   s0, b) { s0 = 1.5 + 0.1 * w2 / u; b = log(1112 / s0) / log(10000 / w2); return s0 * (x / w2) ^ b }
function line(x, z, u, vph, ef,   s, q) { s = sigz(x, 5, u); q = 0.1726 * vph * ef
  return 2 * q / (sqrt(2 * 3.14159265358979) * s * u) * exp(-z * z / (2 * s * s)) * 0.99730 * 0.02241 / 28 }'

line_deck 1.0 1 10000 5000 20 50 100 200 > "$work/mass.dat"
results "$work/mass.dat" | awk '{ print $1 }' > "$work/mass.out"
{
  echo "1. Mass balance: 10 km road across a west wind, class A, u = 1 m/s,"
  echo "   N = 10000 veh/h, E = 5000 g/mile, receptor height 1.8 m"
  echo "   x (m)  sigma_z (m)  line source (ppm)  Kestrel (ppm)  difference"
  awk "$closed_form"'
    BEGIN { n = split("20 50 100 200", xs, " ") }
    { got[NR] = $1 }
    END { bad = 0
      for (i = 1; i <= n; i++) { want = line(xs[i], 1.8, 1, 10000, 5000); d = (got[i] - want) / want
        ok = (got[i] - want < 0.05 + 0.002 * want && want - got[i] < 0.05 + 0.002 * want)
        if (!ok) bad = 1
        printf "   %5d  %11.2f  %17.1f  %13.1f  %+9.2f%%%s\n", xs[i], sigz(xs[i], 5, 1), want, got[i], 100 * d, ok ? "" : "  FAIL" }
      exit bad }' "$work/mass.out" || failed=1
  echo
} > "$work/figures"

# ---------------------------------------------------------------------------
# 2. Dependence on wind speed. The same road and class at 1, 2 and 3 m/s: C
# falls as 1/(u sigma_z); sigma_z itself depends on u through the initial
# mixing (the air spends W/2/u seconds over the road), so C u is not constant.
{
  echo "2. Wind speed: the same road, receptor 50 m downwind, class A"
  echo "   u (m/s)  sigma_z0 (m)  line source (ppm)  Kestrel (ppm)  C*u (ppm m/s)"
  for u in 1.0 2.0 3.0; do
    line_deck $u 1 10000 5000 50 > "$work/wind.dat"
    got=$(total_of "$work/wind.dat" 1)
    awk -v u=$u -v got="$got" "$closed_form"'
      BEGIN { want = line(50, 1.8, u, 10000, 5000)
        ok = (got - want < 0.05 + 0.002 * want && want - got < 0.05 + 0.002 * want)
        printf "   %7.1f  %12.3f  %17.1f  %13.1f  %13.1f%s\n", u, 1.5 + 0.5 / u, want, got, got * u, ok ? "" : "  FAIL"
        exit !ok }' || failed=1
  done
  echo
} >> "$work/figures"

# ---------------------------------------------------------------------------
# 3. Scaling with the emission factor and the traffic. Concentrations are
# proportional to the emission factor in every class. They are proportional
# to the traffic only where the traffic does not shift the stability class
# (class A); in a stable class more traffic also mixes the air over the road
# more deeply, so doubling it less than doubles the concentration.
ratio_line() { # label, deck 1, deck 2, relation (awk test on r)
  c1=$(total_of "$2" 1); c2=$(total_of "$3" 1)
  awk -v l="$1" -v a="$c1" -v b="$c2" "BEGIN { r = b / a; ok = ($4)
    printf \"   %-34s %7s  %7s  %7.4f%s\n\", l, a, b, r, ok ? \"\" : \"  FAIL\"; exit !ok }"
}
{
  echo "3. Scaling, receptor 50 m downwind of the same road, u = 1 m/s"
  echo "   change                              before    after    ratio"
  line_deck 1.0 1 2000 3000 50 > "$work/a.dat"
  line_deck 1.0 1 2000 6000 50 > "$work/b.dat"
  ratio_line "class A, E x 2 (expect 2)" "$work/a.dat" "$work/b.dat" "r > 1.99 && r < 2.01" || failed=1
  line_deck 1.0 1 4000 3000 50 > "$work/b.dat"
  ratio_line "class A, N x 2 (expect 2)" "$work/a.dat" "$work/b.dat" "r > 1.99 && r < 2.01" || failed=1
  line_deck 1.0 1 4000 1500 50 > "$work/b.dat"
  ratio_line "class A, N x 2, E / 2 (expect 1)" "$work/a.dat" "$work/b.dat" "r > 0.995 && r < 1.005" || failed=1
  line_deck 1.0 5 2000 3000 50 > "$work/a.dat"
  line_deck 1.0 5 2000 6000 50 > "$work/b.dat"
  ratio_line "class E, E x 2 (expect 2)" "$work/a.dat" "$work/b.dat" "r > 1.99 && r < 2.01" || failed=1
  line_deck 1.0 5 4000 3000 50 > "$work/b.dat"
  ratio_line "class E, N x 2 (expect 1 to 2)" "$work/a.dat" "$work/b.dat" "r > 1 && r < 1.99" || failed=1
  echo
} >> "$work/figures"

# ---------------------------------------------------------------------------
# 4. Symmetry. A job of three roads and four receptors, mirrored about the
# north-south axis (x -> -x, wind bearing b -> 360 - b), about the east-west
# axis (y -> -y, b -> 180 - b) and turned a quarter turn (x, y -> y, -x,
# b -> b + 90), must give every receptor the same total and the same share of
# every link, digit for digit.
sym_deck() { # awk transform of (x, y), bearing
  awk -v t="$1" -v brg="$2" '
    function p(x, y) { if (t == "ns") { x = -x } else if (t == "ew") { y = -y } else if (t == "turn") { s = x; x = y; y = -s }
                       return x " " y }
    BEGIN {
      printf "Symmetry\r\n1Carbon Monoxide\r\n50.0 28.0 0.0 0.0 4 3 1.0 0 0 0.0\r\n"
      n = split("30 40 -60 25 120 -80 40 -150", r, " ")
      for (i = 1; i <= n; i += 2) printf "%s 1.8\r\n", p(r[i], r[i + 1])
      printf "1 %s %s 0 12 0 0 0\r\n", p(-400, 0), p(400, 0)
      printf "1 %s %s 0 10 0 0 0\r\n", p(0, -300), p(200, 400)
      printf "2 %s %s -4 20 0 0 0\r\n", p(-300, -200), p(100, -120)
      printf "11101Hour\r\n2500 900 1800\r\n120.0 90.0 100.0\r\n%s 1.5 4 800.0 12.0 0.0 10.0\r\n", brg
    }'
}
{
  echo "4. Symmetry: three roads, four receptors, wind from 240 at 1.5 m/s, class D"
  echo "   receptor  total (ppm)  link A  link B  link C"
  sym_deck none 240.0 > "$work/s0.dat"
  results "$work/s0.dat" > "$work/s0.out"
  awk '{ printf "   %8d  %11s  %6s  %6s  %6s\n", NR, $1, $2, $3, $4 }' "$work/s0.out"
  echo "   the same job transformed:"
  for t in "ns 120.0 mirrored N-S" "ew 300.0 mirrored E-W" "turn 330.0 quarter turn"; do
    set -- $t
    sym_deck $1 $2 > "$work/s1.dat"
    results "$work/s1.dat" > "$work/s1.out"
    if cmp -s "$work/s0.out" "$work/s1.out"; then verdict="same"; else verdict="DIFFERENT FAIL"; failed=1; fi
    printf '   %-15s %s\n' "$3 $4" "$verdict"
  done
  echo
} >> "$work/figures"

# ---------------------------------------------------------------------------
# 5. The mixing lid. Under a lid at h = 50 m the ground and the lid reflect
# the plume again and again; once sigma_z is several times h the reflections
# fill the layer evenly, and the line source becomes the well-mixed value
#     C = q P3 / (u h) * F,
# whatever sigma_z is.
{
  echo "5. Mixing lid at 50 m: the same road, class A, u = 1 m/s, far downwind"
  echo "   x (m)  sigma_z (m)  well mixed (ppm)  Kestrel (ppm)  difference"
  LID=50.0 line_deck 1.0 1 10000 5000 1000 2000 4000 > "$work/lid.dat"
  results "$work/lid.dat" | awk '{ print $1 }' > "$work/lid.out"
  awk "$closed_form"'
    BEGIN { n = split("1000 2000 4000", xs, " "); want = 0.1726 * 10000 * 5000 * 0.99730 / (1 * 50) * 0.02241 / 28 }
    { got[NR] = $1 }
    END { bad = 0
      for (i = 1; i <= n; i++) { d = (got[i] - want) / want
        ok = (got[i] - want < 0.05 + 0.002 * want && want - got[i] < 0.05 + 0.002 * want)
        if (!ok) bad = 1
        printf "   %5d  %11.1f  %16.1f  %13.1f  %+9.2f%%%s\n", xs[i], sigz(xs[i], 5, 1), want, got[i], 100 * d, ok ? "" : "  FAIL" }
      exit bad }' "$work/lid.out" || failed=1
  echo
} >> "$work/figures"

# ---------------------------------------------------------------------------
# 6. Nitrogen dioxide without ozone and sunlight. With no ambient ozone, NO or
# NO2 and no photolysis nothing reacts, and the NO2 at a receptor is the 7.5 %
# of the NOx emission that leaves the exhaust as NO2: exactly 0.075 times the
# same emission computed as an inert gas of molecular weight 46.
nox_deck() { # $1 pollutant code and name, $2 molecular weight, $3 meteorology
  {
    printf 'Nitrogen dioxide without ozone\r\n%s\r\n' "$1"
    printf '10.0 %s 0.0 0.0 1 2 1.0 0 0 0.0\r\n50 0 1.8\r\n' "$2"
    printf '1 0 -5000 0 5000 0 10 0 0 0\r\n1 5000 5000 5100 5000 0 10 0 0 0\r\n'
    printf '11101Across\r\n10000 0\r\n5000 0\r\n%s\r\n' "$3"
  }
}
{
  echo "6. Nitrogen dioxide with no ozone, NO, NO2 or photolysis, receptor 50 m downwind"
  echo "                                      inert    NO2      ratio"
  nox_deck 3NOx 46.0 '270.0 1.0 1 1000.0 15.0 0.0 0.0' > "$work/inert.dat"
  nox_deck '2Nitrogen Dioxide' 46.0 '270.0 1.0 1 1000.0 15.0 0.0 0.0 0.0 0.0 0.0' > "$work/no2.dat"
  ratio_line "NO2 / inert NOx (expect 0.075)" "$work/inert.dat" "$work/no2.dat" "r > 0.0748 && r < 0.0752" || failed=1
  echo
} >> "$work/figures"

begin='<!-- figures: begin (written by run-checks.sh --update; do not edit) -->'
end='<!-- figures: end -->'
quote() { echo "$begin"; echo '```'; cat "$work/figures"; echo '```'; echo "$end"; }

case $mode in
  print) cat "$work/figures" ;;
  update)
    quote > "$work/block"
    awk -v b="$begin" -v e="$end" -v f="$work/block" '
      $0 == b { while ((getline l < f) > 0) print l; skip = 1; next }
      $0 == e { skip = 0; next }
      !skip' "$page" > "$work/page"
    cp "$work/page" "$page"
    echo "run-checks: figures written to $page" ;;
  compare)
    cat "$work/figures"
    quote > "$work/block"
    awk -v b="$begin" -v e="$end" '$0 == b { on = 1 } on { print } $0 == e { on = 0 }' "$page" > "$work/quoted"
    if ! cmp -s "$work/block" "$work/quoted"; then
      echo "run-checks: the figures quoted in $page differ from this run:" >&2
      diff "$work/quoted" "$work/block" >&2 || true
      echo "run-checks: rerun with --update after checking the change" >&2
      failed=1
    fi ;;
esac
[ $failed -eq 0 ] || echo "run-checks: a check failed" >&2
exit $failed
