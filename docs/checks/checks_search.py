"""The worst-case wind angle: the search of a worst-case run against standard
runs at every tenth of a degree."""

import math
import struct

from check_table import Check, g, percent
from kestrel_deck import Deck, run

LINKS = [(-300.0, 0.0, 300.0, 0.0), (0.0, -50.0, 250.0, 300.0), (-200.0, -200.0, -20.0, 300.0)]
RECEPTORS = [(-131.0, 22.0), (-65.0, 52.0), (248.0, -15.0), (12.0, 121.0), (129.0, 46.0), (107.0, 211.0),
             (-182.0, -142.0), (300.0, 0.0)]
MET = (1.0, 4, 1000.0, 10.0, 0.0, 10.0)  # U, CLAS, MIXH, SIGTH, AMB, TEMP
CREDIT = 0.12


def f32(v):
    """v rounded to single precision, as the program holds its totals and scores."""
    return struct.unpack("f", struct.pack("f", v))[0]


def bearing(dx, dy):
    b = math.degrees(math.atan2(dx, dy)) % 360
    return b if b > 0 else 360.0


def sectors(receptor):
    """Each link's span of bearings from the receptor, clockwise from b1 to b2."""
    out = []
    for x1, y1, x2, y2 in LINKS:
        b1, b2 = bearing(x1 - receptor[0], y1 - receptor[1]), bearing(x2 - receptor[0], y2 - receptor[1])
        d = b2 - b1
        out.append((b2, b1) if -180 < d < 0 or d > 180 else (b1, b2))
    return out


def admitted(spans, a):
    return any(b1 <= a <= b2 or (b2 - b1 <= 0 and (a <= b2 or a >= b1)) for b1, b2 in spans)


def documented_search(total, spans):
    """The search of formulation section 14 on totals by whole degree: the coarse scan of
    10..360 over admitted bearings, each scored with 12 % of the difference of its two
    neighbours, then nine whole degrees beside the best. Returns (bearing, total)."""
    best, worst_b, worst_c = 0.0, 0, 0.0
    previous, before, previous_total, neighbour, total10 = -1, -1, 0.0, 0.0, None

    def credit(p_total, a, b):
        return f32(p_total + f32(CREDIT * abs(f32(a - b))))

    for a in range(10, 361, 10):
        if not admitted(spans, a):
            continue
        t = total[a]
        if not (previous == a - 10 and before == a - 20):
            neighbour = t
        if a == 10:
            total10 = t
        score = credit(previous_total, neighbour, t)
        if score > best:
            best, worst_b, worst_c = score, previous, previous_total
        before, neighbour, previous, previous_total = previous, previous_total, a, t
    score = previous_total
    if previous == 360 and total10 is not None:
        score = credit(previous_total, neighbour, total10)
    if score > best:
        worst_b, worst_c = previous, previous_total
    B = worst_b
    fine = [B - 1, B + 1]

    def into(a):
        return a + 360 if a < 0 else (a - 360 if a > 360 else a)

    below, above = total[into(B - 1)], total[into(B + 1)]
    first = B - 8 if above <= below else B + 2
    fine += list(range(first, first + 7))
    for a in fine:
        if total[into(a)] > worst_c:
            worst_b, worst_c = into(a), total[into(a)]
    return worst_b, worst_c


def worst_case(kestrel, number):
    tol = 0.02
    check = Check(number, "The worst-case wind angle against a scan of every tenth of a degree",
                  "one worst-case run, then 3600 standard runs at 0.1, 0.2, ..., 360.0 degrees (three roads, eight\n"
                  "receptors, one of them on a road's end); the search's bearing and total must be those that the\n"
                  "procedure of formulation section 14 picks from the scan's whole degrees, and its total may fall short\n"
                  "of the scan's highest only by what a one-degree grid near the best ten-degree peak misses",
                  "the procedure's pick exactly; %.0f %% below the scan's highest" % (100 * tol))
    check.header("receptor", "search brg", "search total", "procedure", "scan highest", "at brg", "shortfall")
    deck = Deck("Worst case against a scan")
    for link in LINKS:
        deck.link(*link)
    for x, y in RECEPTORS:
        deck.receptor(x, y, 1.8)
    deck.run((0.0,) + MET, vph=[3000.0, 2000.0, 1500.0], ef=[10.0, 10.0, 10.0], rtyp=3, name="Worst")
    for k in range(1, 3601):
        deck.run((k / 10,) + MET, name="Brg %d" % k)
    results = run(kestrel, deck)
    search = results["reports"][0]["receptors"]
    for i, receptor in enumerate(RECEPTORS):
        scan = [report["receptors"][i]["concentration"] for report in results["reports"][1:]]
        whole = [scan[3599]] + [scan[10 * a - 1] for a in range(1, 361)]
        pick = documented_search(whole, sectors(receptor))
        highest = max(scan)
        at = (scan.index(highest) + 1) / 10
        brg, conc = search[i]["bearing"], search[i]["concentration"]
        short = 1 - conc / highest
        same = (brg, conc) == pick
        check.row(i + 1, "%g" % brg, g(conc), "same" if same else "%d, %s" % (pick[0], g(pick[1])), g(highest),
                  "%.1f" % at, percent(-short), ok=same and -1e-7 <= short <= tol)
    return check
