"""Mirrored and turned geometry: the model has no preferred direction."""

from check_table import Check, g
from kestrel_deck import Deck, run

RECEPTORS = [(30.0, 40.0, 1.8), (-60.0, 25.0, 1.8), (120.0, -80.0, 1.8), (40.0, -150.0, 1.8)]
# type, end 1, end 2, height, width: an open road, a second one, a cutting 4 m deep.
LINKS = [(1, (-400.0, 0.0), (400.0, 0.0), 0.0, 12.0), (1, (0.0, -300.0), (200.0, 400.0), 0.0, 10.0),
         (2, (-300.0, -200.0), (100.0, -120.0), -4.0, 20.0)]
TRANSFORMS = [("as given", lambda x, y: (x, y), lambda b: b),
              ("mirrored N-S", lambda x, y: (-x, y), lambda b: 360 - b),
              ("mirrored E-W", lambda x, y: (x, -y), lambda b: 180 - b),
              ("quarter turn", lambda x, y: (y, -x), lambda b: b + 90)]


def shares(kestrel, move, turn):
    deck = Deck("Symmetry", z0=50.0)
    for x, y, z in RECEPTORS:
        deck.receptor(*move(x, y), z)
    for kind, a, b, h, w in LINKS:
        deck.link(*move(*a), *move(*b), width=w, kind=kind, height=h)
    deck.run((turn(240.0), 1.5, 4, 800.0, 12.0, 0.0, 10.0), vph=[2500.0, 900.0, 1800.0], ef=[120.0, 90.0, 100.0])
    return [[rec["concentration"]] + rec["links"] for rec in run(kestrel, deck)["reports"][0]["receptors"]]


def symmetry(kestrel, number):
    tol = 1e-5
    check = Check(number, "Mirrored and turned geometry",
                  "three roads (one a cutting 4 m deep) and four receptors, wind from 240 at 1.5 m/s, class D; the same job\n"
                  "mirrored about the north-south axis (x -> -x, bearing b -> 360 - b), about the east-west axis\n"
                  "(y -> -y, b -> 180 - b) and turned a quarter turn (x, y -> y, -x; b -> b + 90) must give every\n"
                  "receptor the same total and every link the same share",
                  "%g relative (single-precision rounding of the turned coordinates)" % tol)
    base = shares(kestrel, TRANSFORMS[0][1], TRANSFORMS[0][2])
    check.header("job", "largest difference", "receptor totals (ppm)")
    for name, move, turn in TRANSFORMS:
        other = shares(kestrel, move, turn)
        worst = max(abs(a - b) / max(abs(a), 1e-30) for ra, rb in zip(base, other) for a, b in zip(ra, rb))
        check.row(name, "%.1e" % worst, " ".join(g(r[0]) for r in other), ok=worst <= tol)
    return check
