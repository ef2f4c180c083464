"""Roads in the open: the infinite line across the wind for every stability
class, the crosswind spread seen through finite and oblique roads, and the
mixing lid."""

import math

from check_table import Check, g, percent, relative
from closed_forms import (P3, Q_PER_VEHICLE_GRAM_MILE, SQRT_2PI, Spreads, crosswind_line, images,
                          ppm_per_microgram)
from kestrel_deck import Deck, link_shares, run

CLASS = "?ABCDEFG"
F_CO = ppm_per_microgram(28, 0, 0)  # CO at 0 C and sea level
SIGTH = 15.0


def long_road(deck, length=10000.0):
    """A road running north through the origin, 10 m mixing zone."""
    return deck.link(0.0, -length / 2, 0.0, length / 2)


def line_classes(kestrel, number):
    tol = 0.001
    check = Check(number, "Infinite road across the wind, every stability class, against the Gaussian line source",
                  "C = q / (sqrt(2 pi) sigma_z u) * 2 exp(-z^2 / (2 sigma_z^2)) * P3 * F, z = 1.8 m, q = N E 10^6/(1609.344 * 3600),\n"
                  "P3 = erf(3/sqrt 2) = 0.99730 (the plume is integrated to 3 sigma_y), F from the gas law (CO, 0 C, sea level);\n"
                  "sigma_z by hand: the class's 10 km value shifted by the traffic index 6.82 N/(100 W) and multiplied by\n"
                  "(z0/10 cm)^0.07, the power law from 1.5 + 0.1 (W/2)/u at W/2, bent to the unshifted class at 10 km",
                  "%.1f %% (the model's four-digit constants and normal-tail polynomial: 0.03 %% at most)" % (100 * tol))
    check.header("class", "N veh/h", "z0 cm", "u m/s", "x (m)", "sigma_z m", "closed form", "Kestrel", "difference")
    cases = [(1, 1, 10, 1.0), (1, 600, 400, 3.0), (2, 1, 10, 1.0), (2, 600, 100, 2.0), (3, 1, 10, 1.0),
             (3, 600, 100, 4.0), (4, 1, 10, 1.0), (4, 600, 100, 1.0), (4, 2000, 400, 5.0), (5, 1, 10, 1.0),
             (5, 600, 100, 2.0), (6, 1, 10, 1.0), (6, 600, 100, 3.0), (7, 1, 10, 1.0), (7, 600, 400, 1.0)]
    xs = [30.0, 300.0]
    emission = 10000.0  # vehicles times grams per mile, whatever the traffic
    for z0 in sorted({c[2] for c in cases}):
        mine = [c for c in cases if c[2] == z0]
        deck = long_road(Deck("Line source, z0 %g" % z0, z0=z0))
        for x in xs:
            deck.receptor(x, 0.0, 1.8)
        for cls, vph, _, u in mine:
            deck.run((270.0, u, cls, 1000.0, SIGTH, 0.0, 0.0), vph=[vph], ef=[emission / vph])
        results = run(kestrel, deck)
        for k, (cls, vph, _, u) in enumerate(mine):
            spreads = Spreads(u, cls, SIGTH, vph=vph, z0=z0)
            q = Q_PER_VEHICLE_GRAM_MILE * emission
            for x, got in zip(xs, link_shares(results, k)):
                sz = spreads.sigma_z(x)
                want = crosswind_line(q, u, sz, 1.8) * F_CO
                r = relative(got, want)
                check.row(CLASS[cls], vph, z0, u, x, g(sz), g(want), g(got), percent(r), ok=abs(r) <= tol)
    return check


def point_kernel(road, receptor, brg, u, spreads, z, n=4000):
    """The road as a string of Gaussian point sources, each with the spreads of its own
    downwind distance, cut at 3 sigma_y like the model: concentration per unit q."""
    (x1, y1), (x2, y2) = road
    length = math.hypot(x2 - x1, y2 - y1)
    towards = math.radians(brg + 180)
    ux, uy = math.sin(towards), math.cos(towards)
    total = 0.0
    for i in range(n):
        s = (i + 0.5) / n
        dx, dy = receptor[0] - (x1 + s * (x2 - x1)), receptor[1] - (y1 + s * (y2 - y1))
        x, y = dx * ux + dy * uy, -dx * uy + dy * ux
        if x <= 0:
            continue
        sy, sz = spreads.sigma_y(x), spreads.sigma_z(x)
        if abs(y) > 3 * sy:
            continue
        total += length / n * math.exp(-y * y / (2 * sy * sy)) / (2 * math.pi * sy * sz * u) * images(z, 0, sz)
    return total


def crosswind_spread(kestrel, number):
    check = Check(number, "The crosswind spread: short roads across the wind and roads in an oblique wind",
                  "across: a road L long centred on the receptor takes the share erf(L / (2 sqrt 2 sigma_y)) of the\n"
                  "  infinite line, sigma_y = x sigma_theta / (1 + 0.9 sqrt(t / T)), t = x/u, T = 300 s (0.001 t^2 beyond 550 s);\n"
                  "oblique: a road 200 m long at angle phi to the wind, receptor downwind of its middle, against the road as\n"
                  "  a string of Gaussian point sources with the spreads of their own distance (numerical integral)",
                  "as listed: across, the normal-tail polynomial; oblique, the model takes each element at its centre's\n"
                  "  distance, which in a wind nearly along the road adds a few per cent")
    check.header("road", "sigma_th", "u m/s", "x (m)", "sigma_y m", "closed form", "Kestrel", "difference", "tol")
    q = Q_PER_VEHICLE_GRAM_MILE * 10000.0
    for sigth, u, x, length in [(15.0, 1.0, 50.0, 40.0), (15.0, 1.0, 150.0, 80.0), (15.0, 1.0, 800.0, 300.0),
                                (5.0, 2.0, 100.0, 20.0), (5.0, 2.0, 2000.0, 200.0), (30.0, 1.0, 60.0, 60.0)]:
        deck = Deck("Short road across the wind").link(0.0, -length / 2, 0.0, length / 2)
        deck.receptor(x, 0.0, 1.8)
        deck.run((270.0, u, 4, 1000.0, sigth, 0.0, 0.0), vph=[1.0], ef=[10000.0])
        got = link_shares(run(kestrel, deck))[0]
        spreads = Spreads(u, 4, sigth, vph=1.0, length=length)
        sy, sz = spreads.sigma_y(x), spreads.sigma_z(x)
        want = q / (SQRT_2PI * sz * u) * images(1.8, 0, sz) * math.erf(length / 2 / (math.sqrt(2) * sy)) * F_CO
        r = relative(got, want)
        check.row("%g m across" % length, sigth, u, x, g(sy), g(want), g(got), percent(r), "0.1%",
                  ok=abs(r) <= 0.001)
    for phi, xs, tol in [(60.0, [100.0, 300.0], 0.01), (30.0, [40.0, 150.0], 0.01), (10.0, [20.0, 60.0], 0.06)]:
        brg = 180.0 + phi  # the road runs north: a wind from 180 + phi meets it at phi
        deck = Deck("Oblique road").link(0.0, -100.0, 0.0, 100.0)
        towards = math.radians(brg + 180)
        spots = [(x * math.sin(towards), x * math.cos(towards)) for x in xs]
        for p in spots:
            deck.receptor(p[0], p[1], 1.8)
        deck.run((brg, 1.0, 4, 1000.0, SIGTH, 0.0, 0.0), vph=[1.0], ef=[10000.0])
        spreads = Spreads(1.0, 4, SIGTH, phi_deg=phi, vph=1.0, length=200.0)
        for x, p, got in zip(xs, spots, link_shares(run(kestrel, deck))):
            want = q * point_kernel(((0.0, -100.0), (0.0, 100.0)), p, brg, 1.0, spreads, 1.8) * F_CO
            r = relative(got, want)
            check.row("phi %g" % phi, SIGTH, 1.0, x, g(spreads.sigma_y(x)), g(want), g(got), percent(r),
                      "%g%%" % (100 * tol), ok=abs(r) <= tol)
    return check


def mixing_lid(kestrel, number):
    tol = 0.001
    check = Check(number, "The mixing lid: the image series and its well-mixed limit",
                  "C = q / (sqrt(2 pi) sigma_z u) * sum over n of [exp(-(2nh + z)^2/(2 sigma_z^2)) + exp(-(2nh - z)^2/(2 sigma_z^2))] * P3 * F;\n"
                  "far downwind it tends to the well-mixed q P3 F / (u h), whatever sigma_z",
                  "%.1f %% against the image series" % (100 * tol))
    check.header("class", "h (m)", "x (m)", "sigma_z m", "images", "well mixed", "Kestrel", "difference")
    q = Q_PER_VEHICLE_GRAM_MILE * 10000.0
    xs = [50.0, 200.0, 1000.0, 4000.0]
    for cls, lid in [(1, 50.0), (4, 20.0), (1, 300.0)]:
        deck = long_road(Deck("Mixing lid"))
        for x in xs:
            deck.receptor(x, 0.0, 1.8)
        deck.run((270.0, 1.0, cls, lid, SIGTH, 0.0, 0.0), vph=[1.0], ef=[10000.0])
        spreads = Spreads(1.0, cls, SIGTH, vph=1.0)
        for x, got in zip(xs, link_shares(run(kestrel, deck))):
            sz = spreads.sigma_z(x)
            want = crosswind_line(q, 1.0, sz, 1.8, lid=lid) * F_CO
            mixed = q * P3 / lid * F_CO
            r = relative(got, want)
            check.row(CLASS[cls], lid, x, g(sz), g(want), g(mixed), g(got), percent(r), ok=abs(r) <= tol)
    return check
