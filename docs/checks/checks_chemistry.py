"""Nitrogen dioxide: the box over the road, NO + O3 and photolysis over the
travel time, against the rate equation integrated numerically and its
photostationary state."""

from check_table import Check, g, percent, relative
from closed_forms import Q_PER_VEHICLE_GRAM_MILE, no2_produced, no2_rate, photostationary, ppm_per_microgram
from kestrel_deck import Deck, link_shares, run

XS = [10.0, 30.0, 100.0, 1000.0]


def road(kestrel, deck, xs):
    deck.link(0.0, -5000.0, 0.0, 5000.0)
    for x in xs:
        deck.receptor(x, 0.0, 1.8)
    return link_shares(run(kestrel, deck))


def nitrogen_dioxide(kestrel, number):
    tol = 0.0005
    check = Check(number, "Nitrogen dioxide with ozone and photolysis against the photostationary state",
                  "the NOx emission (as NO2) goes into a box 3.5 m deep over the road, 92.5 % as NO (x 46/30), 7.5 % as NO2:\n"
                  "  B = q F / (3.5 u), NO_b = 0.925 B 46/30 + NO, NO2_b = 0.075 B + NO2 (ppm); then over t = x/u\n"
                  "  dN/dt = k1 (O3 - N)(NO_b - N) - kr (NO2_b + N), k1 = 51.7 exp(-1450/T), integrated by Runge-Kutta;\n"
                  "the receptor's NO2 above ambient over the same emission as an inert gas of M = 46 must be\n"
                  "  (NO2_b + N(t) - NO2) / B; for long t, N is the photostationary root k1 (O3 - N)(NO_b - N) = kr (NO2_b + N)",
                  "%.2f %% (the model's ppm factor inside the box, 0.02 %%)" % (100 * tol))
    check.header("T (C)", "O3", "NO", "NO2", "kr (1/s)", "x (m)", "rate eqn", "steady", "Kestrel", "difference")
    vph, ef, u = 2000.0, 2.0, 1.0
    for temp, o3, no, no2, kr in [(25.0, 0.0, 0.0, 0.0, 0.0), (25.0, 0.05, 0.02, 0.03, 0.008),
                                  (5.0, 0.08, 0.0, 0.02, 0.002), (30.0, 0.12, 0.01, 0.04, 0.01)]:
        met = (270.0, u, 4, 1000.0, 15.0)
        no2_deck = Deck("Nitrogen dioxide", ptyp=2, pollutant="Nitrogen Dioxide", molwt=46.0)
        no2_deck.run(met + (temp, o3, no, no2, kr), vph=[vph], ef=[ef])
        inert_deck = Deck("NOx as an inert gas", ptyp=3, pollutant="NOx", molwt=46.0)
        inert_deck.run(met + (0.0, temp), vph=[vph], ef=[ef])
        got_no2 = road(kestrel, no2_deck, XS)
        got_inert = road(kestrel, inert_deck, XS)
        B = Q_PER_VEHICLE_GRAM_MILE * vph * ef * ppm_per_microgram(46, temp, 0) / (3.5 * u)
        nob, no2b, k1 = 0.925 * B * 46 / 30 + no, 0.075 * B + no2, no2_rate(temp)
        steady = (no2b + photostationary(o3, nob, no2b, k1, kr) - no2) / B
        for x, a, b in zip(XS, got_no2, got_inert):
            t = x / u
            want = (no2b + no2_produced(o3, nob, no2b, k1, kr, t, steps=max(4000, int(40 * t))) - no2) / B
            got = a / b
            r = relative(got, want)
            check.row(temp, o3, no, no2, kr, x, g(want), g(steady), g(got), percent(r), ok=abs(r) <= tol)
    return check
