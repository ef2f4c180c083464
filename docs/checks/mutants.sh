#!/bin/sh
# Mutation check: builds Kestrel once for each deliberate error of the model
# (the lines marked "mutant N", switched on by -DKESTREL_MUTANT=N; see
# model/dispersion/mutant.h) and runs the reviewer's checks on each build.
# Every mutant must fail at least one check; one that passes them all shows a
# check that is missing. Prints one line per mutant and "N of N mutants
# caught"; the exit status is 1 when a mutant survives or does not build.
#
#   sh docs/checks/mutants.sh [BUILD_ROOT]     (default build-mutants)
#
# MUTANT_JOBS (default 5) mutants build side by side, each on one core,
# without whole-program optimisation. The checks run on the scalar
# computation (KESTREL_SIMD=off), where the switches are.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build-mutants}
jobs=${MUTANT_JOBS:-5}

# What each mutant gets wrong, by number.
describe() {
  case $1 in
    1) echo "spread table: class D's 10 km sigma_z 219 -> 250 m" ;;
    2) echo "sigma_y damping 0.9 -> 0.3" ;;
    3) echo "class thresholds: E at 1.5-2.5 m/s 0.86 -> 0.43" ;;
    4) echo "element growth: base 1.1 -> 2.0" ;;
    5) echo "3-sigma cut-off: 2 sigma_y on one side" ;;
    6) echo "lid images: the n < 0 images replaced by the n > 0 ones" ;;
    7) echo "deposition: erfc polynomial 0.47047 -> 0.57047" ;;
    8) echo "settling: (VS sigma_z/K)^2/8 -> /4" ;;
    9) echo "canyon mirror: walls on the open side when the wind blows from end 1" ;;
    10) echo "worst-case credit 12 % -> 0" ;;
    11) echo "NO2 box 3.5 -> 7 m deep" ;;
    12) echo "intersection idle time: T1 = IDT1 + 1 s, not 2 s, per carried-over vehicle" ;;
    13) echo "initial vertical spread 1.5 + 0.2 Tr, not 0.1 Tr" ;;
    14) echo "roughness exponent 0.07 -> 0.2" ;;
    15) echo "NO + O3 rate k1 divided by 10" ;;
    16) echo "queue 6 m a vehicle, not 7" ;;
    17) echo "ppm factor: pressure rising with altitude" ;;
    *) echo "(not described)" ;;
  esac
}

if [ "${1:-}" = "--build-one" ]; then
  n=$2 dir=$3
  mkdir -p "$dir"
  if cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKESTREL_MUTANT="$n" -DKESTREL_BUILD_EDITOR=OFF \
       -DKESTREL_BUILD_BENCH=OFF -DKESTREL_BUILD_TESTS=OFF > "$dir/build.log" 2>&1 &&
     cmake --build "$dir" --target Kestrel -j 1 >> "$dir/build.log" 2>&1; then
    exit 0
  fi
  echo "mutant $n: the build failed, see $dir/build.log" >&2
  exit 1
fi

mutants=$(grep -rhoE 'KESTREL_MUTATE\([0-9]+' "$root/model" | grep -oE '[0-9]+$' | sort -n | uniq)
count=$(echo "$mutants" | wc -w)
[ "$count" -gt 0 ] || { echo "mutants: no mutant switches in $root/model" >&2; exit 2; }
mkdir -p "$out"
start=$(date +%s)
echo "$mutants" | xargs -P "$jobs" -I{} sh "$0" --build-one {} "$out/{}"
built=$(date +%s)

caught=0
for n in $mutants; do
  kestrel=$out/$n/bin/Kestrel
  what=$(describe "$n")
  if [ ! -x "$kestrel" ]; then
    echo "mutant $n ($what): NOT BUILT"
    continue
  fi
  KESTREL_SIMD=off sh "$here/run-checks.sh" "$kestrel" > "$out/$n/checks.txt" 2> "$out/$n/checks.err"
  status=$?
  failed=$(sed -n 's/^run-checks: [0-9]* of [0-9]* checks failed: //p' "$out/$n/checks.err")
  if [ "$status" -eq 1 ] && [ -n "$failed" ]; then
    caught=$((caught + 1))
    echo "mutant $n ($what): caught by $failed"
  else
    echo "mutant $n ($what): SURVIVED every check"
  fi
done
echo "$caught of $count mutants caught (built in $((built - start)) s, checked in $(($(date +%s) - built)) s)"
[ "$caught" -eq "$count" ]
