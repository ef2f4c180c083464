"""The model's equations as a reviewer would evaluate them by hand, in double
precision: the spreads of formulation sections 5.1 to 5.3, the Gaussian line
source and its images, the deposition and settling solution, the ppm factor
from the gas law, and the photostationary state. Nothing here calls Kestrel.
"""

import math

SQRT_2PI = math.sqrt(2 * math.pi)
# The share of a Gaussian within three standard deviations either side.
P3 = math.erf(3 / math.sqrt(2))
# Micrograms per metre per second from vehicles per hour times grams per mile.
Q_PER_VEHICLE_GRAM_MILE = 1e6 / (1609.344 * 3600)

# Vertical spread at 10 km by class A to G, metres.
SIGMA_Z_10KM = {1: 1112, 2: 566, 3: 353, 4: 219, 5: 124, 6: 56, 7: 22}
# Traffic index that shifts a class by one, by wind-speed bin (u < 1.5, 1.5-2.5, ...).
THRESHOLD = {
    7: [0.20, 0.27, 0.52],
    6: [0.38, 0.45, 0.58, 0.70],
    5: [0.78, 0.86, 1.01, 1.26, 1.36],
    4: [2.21, 2.38, 2.84, 3.45, 5.90, 13.5, 27.35],
    3: [5.61, 6.25, 7.59, 10.21, 16.76, 25.51],
    2: [9.34, 10.82, 14.12, 21.11],
}


def speed_bin(u):
    for j, top in enumerate([1.5, 2.5, 3.5, 4.5, 5.5, 6.5]):
        if u < top:
            return j
    return 6


def shifted_sigma_z_10km(vph, u, cls, width):
    """The 10 km vertical spread of the class after the traffic shift, before roughness."""
    traffic = 6.82 * vph / (100 * width)
    j = speed_bin(u)
    while cls > 1:
        t = THRESHOLD[cls][j]
        if traffic < t:
            low, high = SIGMA_Z_10KM[cls], SIGMA_Z_10KM[cls - 1]
            return low + (high - low) * traffic / t
        traffic -= t
        cls -= 1
    return SIGMA_Z_10KM[1]


class Spreads:
    """sigma_y and sigma_z of one link in one run, as functions of the downwind distance."""

    def __init__(self, u, cls, sigth_deg, phi_deg=90.0, width=10.0, vph=0.0, z0=10.0, length=10000.0):
        self.u = u
        self.sigma_theta = math.radians(sigth_deg)
        phi = math.radians(min(max(phi_deg, 0.01), 89.99))
        w2 = width / 2
        self.Lh = w2 / math.sin(phi) if phi_deg > 45 else w2 / math.sin(math.radians(45))
        self.sigma_z0 = 1.5 + 0.1 * self.Lh / u
        roughness = (z0 / 10) ** 0.07
        self.Sz10 = shifted_sigma_z_10km(vph, u, cls, width) * roughness
        self.Sa10 = SIGMA_Z_10KM[cls] * roughness
        self.b = math.log(self.Sz10 / self.sigma_z0) / math.log(10000 / self.Lh)
        self.Xt = max(min(w2 / math.sin(phi), length, self.crossover(w2 / 0.6744)), self.Lh)
        self.c = 0.0
        if cls != 1 and self.Xt < 10000:
            span = math.log(10000 / self.Xt)
            self.c = math.log(self.Sa10 / self.Sz10) / span ** 2
            if self.c != 0 and -self.b / (2 * self.c) <= span:
                self.c = -self.b / (2 * span)

    def crossover(self, spread):
        """Distance at which sigma_y reaches `spread`, found by bisection."""
        lo, hi = 1e-3, 1e6
        for _ in range(200):
            mid = math.sqrt(lo * hi)
            lo, hi = (mid, hi) if self.sigma_y(mid) < spread else (lo, mid)
        return lo

    def sigma_z(self, x):
        if x <= self.Lh:
            s = self.sigma_z0
        else:
            s = self.sigma_z0 * (x / self.Lh) ** self.b
        if x > self.Xt:
            s *= (x / self.Xt) ** (self.c * math.log(x / self.Xt))
        return s

    def sigma_y(self, x):
        t = x / self.u
        scale = 300.0 if t <= 550 else 0.001 * t * t
        return x * self.sigma_theta / (1 + 0.9 * math.sqrt(t / scale))


def images(z, hs, sigma_z, lid=None):
    """The vertical term: ground reflection, and with a lid the images at 2nh."""
    def pair(n):
        return sum(math.exp(-0.5 * ((2 * n * lid + z + s * hs) / sigma_z) ** 2) for s in (1, -1))
    if lid is None:
        return sum(math.exp(-0.5 * ((z + s * hs) / sigma_z) ** 2) for s in (1, -1))
    total, n = pair(0), 1
    while True:
        more = pair(n) + pair(-n)
        total += more
        if more < 1e-17 * total:
            return total
        n += 1


def crosswind_line(q, u, sigma_z, z, hs=0.0, lid=None):
    """Infinite line source across the wind, integrated over +-3 sigma_y: ug/m3."""
    return q / (SQRT_2PI * sigma_z * u) * images(z, hs, sigma_z, lid) * P3


def deposition_settling_factor(x, u, sigma_z, z, hs, vd, vs):
    """The factor by which a partially absorbing ground and a fall speed vs change the
    ground-reflected plume (vd, vs in m/s): the ratio of the solution with deposition
    and settling to the one without."""
    K = sigma_z ** 2 * u / (2 * x)
    v = vd - vs / 2
    plain = images(z, hs, sigma_z)
    loss = 0.0
    if v != 0:
        s = v * sigma_z / K
        loss = (SQRT_2PI * s * math.exp(s * s / 2 + (z + hs) * v / K) *
                math.erfc((z + hs) / (math.sqrt(2) * sigma_z) + s / math.sqrt(2)))
    fall = math.exp(-(z - hs) * vs / (2 * K) - (vs * sigma_z / K) ** 2 / 8)
    return fall * (plain - loss) / plain


# Gas constant, standard pressure, gravity and the molar mass of dry air (SI).
R_GAS, P0, G0, M_AIR = 8.314462618, 101325.0, 9.80665, 0.0289644


def ppm_per_microgram(molwt, temp_c, altitude):
    """ppm per ug/m3 from the ideal gas at the hydrostatic pressure of an isothermal
    atmosphere at `altitude` metres."""
    T = temp_c + 273.15
    p = P0 * math.exp(-G0 * M_AIR * altitude / (R_GAS * T))
    return R_GAS * T / p / molwt


def no2_rate(temp_c):
    return 51.7 * math.exp(-1450 / (temp_c + 273))


def no2_produced(o3, no, no2, k1, kr, t, steps=20000):
    """NO2 formed in travel time t from NO + O3 -> NO2 and NO2 + light -> NO + O3, by
    fourth-order Runge-Kutta on the rate equation (ppm)."""
    def rate(d):
        return k1 * (o3 - d) * (no - d) - kr * (no2 + d)
    d, h = 0.0, t / steps
    for _ in range(steps):
        a = rate(d)
        b = rate(d + h * a / 2)
        c = rate(d + h * b / 2)
        e = rate(d + h * c)
        d += h * (a + 2 * b + 2 * c + e) / 6
    return d


def photostationary(o3, no, no2, k1, kr):
    """The NO2 formed once NO + O3 and photolysis balance: the root of
    k1 (o3 - d)(no - d) = kr (no2 + d) that keeps every species non-negative."""
    b = -(k1 * (o3 + no) + kr)
    c = k1 * o3 * no - kr * no2
    return (-b - math.sqrt(b * b - 4 * k1 * c)) / (2 * k1)
