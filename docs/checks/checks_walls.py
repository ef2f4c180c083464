"""Walls beside a road: a bluff and a street canyon in both wind senses along
the road, against the open road with its mirror images."""

from check_table import Check, g, percent, relative
from kestrel_deck import Deck, link_shares, run

MET = (1.0, 4, 1000.0, 15.0, 0.0, 10.0)  # U, CLAS, MIXH, SIGTH, AMB, TEMP


def shares(kestrel, ends, receptors, brg, right=0.0, left=0.0):
    deck = Deck("Walls").link(*ends, right=right, left=left)
    for y in receptors:
        deck.receptor(0.0, y, 1.8)
    # Light traffic: the canyon's own 10 km spread then equals the open road's.
    deck.run((brg,) + MET, vph=[1.0], ef=[20000.0])
    return link_shares(run(kestrel, deck))


def images(y, walls, count=40):
    """Mirror images of crosswind position y in the walls at positions `walls`: one for a
    single wall; for two, both series of alternating reflections."""
    if len(walls) == 1:
        return [2 * walls[0] - y]
    out = []
    for first in (0, 1):
        p, k = y, first
        for _ in range(count):
            p = 2 * walls[k] - p
            out.append(p)
            k = 1 - k
    return out


def walled_road(kestrel, check, name, span, right, left, receptors, tol_images):
    """A road from x = -span to +span along y = 0 with its walls; right and left as
    seen from end 1 (west) to end 2 (east): the right wall stands at y = -right."""
    west_east = (-span, 0.0, span, 0.0)
    east_west = (span, 0.0, -span, 0.0)
    walls = [w for w in ([-right] if right else []) + ([left] if left else [])]
    open_road = {}
    for brg, sense in ((270.0, "from end 1"), (90.0, "from end 2")):
        walled = shares(kestrel, west_east, receptors, brg, right=right, left=left)
        swapped = shares(kestrel, east_west, receptors, brg, right=left, left=right)
        plain = shares(kestrel, west_east, receptors, brg)
        mirrored = []
        for y in receptors:
            spots = images(y, walls)
            mirrored.append(sum(shares(kestrel, west_east, spots, brg)))
        open_road[brg] = (walled, plain)
        for y, a, b, p, m in zip(receptors, walled, swapped, plain, mirrored):
            want = p + m
            r = relative(a, want)
            same = relative(b, a)
            check.row(name, sense, y, g(a), g(b), g(p), g(want), percent(r),
                      ok=abs(r) <= tol_images and abs(same) <= 1e-6)
    senses = [max(abs(relative(a, b)) for a, b in zip(open_road[270.0][k], open_road[90.0][k])) for k in (0, 1)]
    check.note("%s: the two wind senses differ by %s at most, the open road by %s (tolerance 0.5 %%)"
               % (name, percent(senses[0]), percent(senses[1])), ok=senses[0] <= 0.005)


def walls(kestrel, number):
    check = Check(number, "A bluff and a canyon, the wind along the road in both senses",
                  "a road 1 km long (the canyon 400 m) running east, receptors across its middle; a wall reflects the plume,\n"
                  "so the walled road must give the open road's value plus the open road's values at the mirror images of\n"
                  "the receptor in the walls (one for a bluff; alternating reflections for a canyon). The same road with\n"
                  "its ends and its walls swapped, and the wind along the road from either end, must give the same",
                  "images 0.5 % (the walk's elements start at each receptor's own distance); swapped ends 1e-6;\n"
                  "  the two wind senses 0.5 % (with the wind exactly along a road, the model decides on which side of it\n"
                  "  a receptor lies by turning the wind 0.01 degree: the open road differs as much between the senses)")
    check.header("road", "wind", "y (m)", "walled", "swapped", "open", "open+images", "difference")
    walled_road(kestrel, check, "bluff 20 m S", 500.0, 20.0, 0.0, [-18.0, -15.0, -5.0, 0.0, 10.0, 30.0], 0.005)
    walled_road(kestrel, check, "canyon 12 S 8 N", 200.0, 12.0, 8.0, [-10.0, -4.0, 0.0, 4.0, 7.0], 0.005)
    return check
