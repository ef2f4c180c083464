#!/bin/sh
# Prints a job deck for the cluster test (CR LF lines).
#   shard-deck.sh day     20 receptors, 6 links, 24 runs: standard runs, a
#                         multi-run group of 8, worst-case runs and a hybrid
#                         group of 4; run 3 fails the wind-speed check
#   shard-deck.sh fatal   24 standard runs along a canyon road; the wind of
#                         run 23 crosses the canyon, which stops the job there
set -eu
case ${1:-day} in
  day) fatal=0 ;;
  fatal) fatal=1 ;;
  *) echo "usage: $0 day|fatal" >&2; exit 2 ;;
esac
awk -v fatal="$fatal" 'BEGIN {
  ORS = "\r\n"
  printf "%-40s\n", (fatal ? "Canyon day, a crossing wind at run 23" : "A day on the ring road") 
  printf "1%-30s\n", "Carbon Monoxide"
  nlink = 6
  print "50.0 28.0 0.0 0.0 20 " nlink " 1.0 1 1 100.0"
  for (i = 1; i <= 20; i++) printf "R%-7d\n", i
  for (i = 1; i <= 20; i++) {
    x = ((i - 1) % 5) * 40 - 80; y = int((i - 1) / 5) * 30 - 45
    if (fatal && i == 1) { x = 0; y = 5 }
    print x " " y " 1.8"
  }
  for (j = 1; j <= nlink; j++) printf "Link %-7d\n", j
  if (fatal) print "1 -300 0 300 0 0 12 15 15 0"
  else       print "1 -300 0 300 0 0 12 0 0 0"
  print "2 -250 -60 250 -60 -3 14 0 0 0"
  print "3 0 -300 0 300 2 10 0 0 0"
  print "4 -200 80 200 120 6 16 0 0 0"
  print "5 60 -200 60 200 0 30 0 0 0"
  print "1 -150 -150 150 150 0 10 0 0 0"
  for (k = 1; k <= 24; k++) {
    rtyp = 1
    if (!fatal) {
      if (k >= 6 && k <= 12) rtyp = 2
      if (k == 13 || k == 21) rtyp = 9
      if (k >= 14 && k <= 17) rtyp = 3
      if (k >= 18 && k <= 20) rtyp = 4
    }
    printf "%d1101Hour %-7d\n", rtyp, k
    line = ""; for (j = 1; j <= nlink; j++) line = line (j > 1 ? " " : "") (800 + 97 * ((j * k) % 13))
    print line
    line = ""; for (j = 1; j <= nlink; j++) line = line (j > 1 ? " " : "") (8 + (j + k) % 5)
    print line
    brg = fatal ? (k % 2 ? 270 : 90) : (10 + 37 * k) % 360
    if (fatal && k == 23) brg = 200
    u = 1 + (k % 4) * 0.5; clas = 3 + k % 3
    # Class A with a 5 m/s wind: the wind-speed check drops run 3.
    if (!fatal && k == 3) { u = 5; clas = 1 }
    print brg " " u " " clas " 1000.0 " (10 + k % 7) " " (k % 3) * 0.5 " 10.0"
  }
}'
