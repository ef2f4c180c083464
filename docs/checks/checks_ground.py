"""What the ground and the air do to the plume: deposition to a partially
absorbing ground, settling, and the conversion to ppm."""

import math

from check_table import Check, g, percent, relative
from closed_forms import Spreads, deposition_settling_factor, ppm_per_microgram
from kestrel_deck import Deck, link_shares, run

CLASS = "?ABCDEFG"
XS = [20.0, 100.0, 500.0]


def road_shares(kestrel, ptyp, cls, vs=0.0, vd=0.0, molwt=28.0, temp=0.0, alt=0.0, xs=XS):
    """A long road across a 1 m/s wind, receptors at xs: the road's share at each."""
    deck = Deck("Ground", ptyp=ptyp, pollutant="Tracer", molwt=molwt, vs=vs, vd=vd, alt=alt)
    deck.link(0.0, -5000.0, 0.0, 5000.0)
    for x in xs:
        deck.receptor(x, 0.0, 1.8)
    deck.run((270.0, 1.0, cls, 1000.0, 15.0, 0.0, temp), vph=[1.0], ef=[10000.0])
    return link_shares(run(kestrel, deck))


def erfc_argument(x, u, sigma_z, z, vd, vs):
    K = sigma_z ** 2 * u / (2 * x)
    return z / (math.sqrt(2) * sigma_z) + (vd - vs / 2) * sigma_z / (math.sqrt(2) * K)


def erfc_error_bound(x, u, sigma_z, z, vd, vs, ratio):
    """How far the ratio may move, relatively, for an error of 2.5e-5 in erfc."""
    K = sigma_z ** 2 * u / (2 * x)
    v = vd - vs / 2
    s = v * sigma_z / K
    fall = math.exp(-z * vs / (2 * K) - (vs * sigma_z / K) ** 2 / 8)
    plain = 2 * math.exp(-z * z / (2 * sigma_z ** 2))
    return math.sqrt(2 * math.pi) * abs(s) * math.exp(s * s / 2 + z * v / K) * 2.5e-5 * fall / plain / ratio


def ground_loss(kestrel, number, title, relation, cases):
    check = Check(number, title, relation,
                  "0.01 % plus what an error of 2.5e-5 in the model's erfc (Abramowitz and Stegun 7.1.25)\n"
                  "  moves the ratio, row by row")
    check.header("pollutant", "class", "VD cm/s", "VS cm/s", "x (m)", "erfc arg", "closed form", "Kestrel",
                 "difference", "tol")
    for ptyp, cls, vd, vs, xs in cases:
        plain = road_shares(kestrel, ptyp, cls, xs=xs)
        lost = road_shares(kestrel, ptyp, cls, vs=vs, vd=vd, xs=xs)
        spreads = Spreads(1.0, cls, 15.0, vph=1.0)
        for x, a, b in zip(xs, plain, lost):
            sz = spreads.sigma_z(x)
            want = deposition_settling_factor(x, 1.0, sz, 1.8, 0.0, vd / 100, vs / 100)
            tol = 1e-4 + erfc_error_bound(x, 1.0, sz, 1.8, vd / 100, vs / 100, want)
            got = b / a
            r = relative(got, want)
            check.row("inert gas" if ptyp == 3 else "particulate", CLASS[cls], vd, vs, x,
                      g(erfc_argument(x, 1.0, sz, 1.8, vd / 100, vs / 100), 3), g(want), g(got), percent(r),
                      "%.2f%%" % (100 * tol), ok=abs(r) <= tol)
    return check


SOLUTION = ("\nthe ratio of the concentration with to without, against the Gaussian solution over a partially\n"
            "absorbing ground with a fall speed (Ermak 1977): with K = sigma_z^2 u/(2x), v = VD - VS/2, s = v sigma_z/K,\n"
            "  ratio = exp(-(z - H) VS/(2K) - (VS sigma_z/K)^2/8) * (V - sqrt(2 pi) s exp(s^2/2 + (z + H) v/K) erfc(A)) / V,\n"
            "  A = (z + H)/(sqrt 2 sigma_z) + s/sqrt 2, V = 2 exp(-z^2/(2 sigma_z^2)), the erfc exact")


def deposition(kestrel, number):
    return ground_loss(kestrel, number, "Deposition against the closed-form loss",
                       "an inert gas deposited at VD, no settling: " + SOLUTION,
                       [(3, 4, 1.0, 0.0, XS), (3, 6, 3.0, 0.0, XS), (3, 2, 5.0, 0.0, XS)])


def settling(kestrel, number):
    return ground_loss(kestrel, number, "Settling of particles",
                       "suspended particulate falling at VS, alone and with deposition: " + SOLUTION,
                       [(4, 4, 0.0, 2.0, [20.0, 50.0, 80.0]), (4, 6, 0.0, 1.0, [20.0, 60.0, 100.0]),
                        (4, 5, 1.0, 2.0, XS)])


def ppm_factor(kestrel, number):
    tol = 0.0005
    check = Check(number, "From micrograms per cubic metre to ppm at two temperatures and altitudes",
                  "ppm per ug/m3 = R T / (p M) (ideal gas), p = 101325 Pa exp(-g M_air A / (R T)) (an isothermal\n"
                  "atmosphere at altitude A), R = 8.314462618, g = 9.80665, M_air = 0.0289644 kg/mol; Kestrel's factor\n"
                  "is the ratio of an inert gas (ppm) to the same emission as particulate (ug/m3)",
                  "%.2f %% (the model's 0.02241 m3/mol and 273 K for 0 C: 0.02 %% at most)" % (100 * tol))
    check.header("M g/mol", "T (C)", "A (m)", "gas law", "Kestrel", "difference")
    for molwt in (28.0, 64.0):
        for temp in (0.0, 35.0):
            for alt in (0.0, 2500.0):
                gas = road_shares(kestrel, 3, 4, molwt=molwt, temp=temp, alt=alt, xs=[50.0])[0]
                mass = road_shares(kestrel, 4, 4, molwt=molwt, temp=temp, alt=alt, xs=[50.0])[0]
                want = ppm_per_microgram(molwt, temp, alt)
                got = gas / mass
                r = relative(got, want)
                check.row(molwt, temp, alt, "%.6g" % want, "%.6g" % got, percent(r), ok=abs(r) <= tol)
    return check
