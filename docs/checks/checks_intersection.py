"""An intersection approach: the queue's length and its idle emissions by hand."""

from check_table import Check, g, percent
from closed_forms import Spreads, crosswind_line, ppm_per_microgram
from kestrel_deck import Deck, link_shares, run

STOP = 300.0  # stop line, metres from end 1
SPACING = 7.0  # metres of queue a vehicle
X = 20.0  # receptors' distance from the approach


def idle_seconds(distance, ncyc, ndla, idt1, idt2):
    """Idle time of the vehicle standing `distance` metres before the stop line: vehicles
    carried over from earlier cycles stand nearest the line, from IDT1 at the line up to
    T1 = IDT1 + 2 s per carried-over vehicle; beyond two cycles' worth they idle T1; the
    cycle's own arrivals stand behind them, from T1 down to IDT2 at the end of the queue."""
    first = min(ndla, ncyc)
    second = min(max(ndla - ncyc, 0), ncyc)
    third = max(ndla - 2 * ncyc, 0)
    t1 = idt1 + 2 * second
    if distance < 0 or distance > SPACING * ndla:
        return 0.0
    if distance < SPACING * second:
        return idt1 + (t1 - idt1) * distance / (SPACING * second)
    if distance < SPACING * (second + third):
        return t1
    return t1 + (idt2 - t1) * (distance - SPACING * (second + third)) / (SPACING * first)


def hand_strength(p, width, vph, ncyc, ndla, efi, idt1, idt2):
    """Idle emission per metre of the element of the approach centred at p (ug/m/s): cycles
    an hour times the mean idle time over the element times the idle rate, one vehicle per
    7 m."""
    n = 1000
    lo = p - width / 2
    mean = sum(idle_seconds(STOP - (lo + (k + 0.5) * width / n), ncyc, ndla, idt1, idt2) for k in range(n)) / n
    return vph / ncyc * mean * efi / 60 * 1e6 / SPACING / 3600


def intersection(kestrel, number):
    tol = 0.003
    check = Check(number, "An intersection approach: queue length and idle emissions by hand",
                  "an approach across the wind, stop line 300 m from end 1, no cruise or acceleration emission (EFL 0),\n"
                  "deceleration in 0.01 s; receptors 20 m downwind of the middle of each 10 m element (sigma_y 1.4 m: each sees\n"
                  "its own element). The queue is 7 m a vehicle; each element's strength by hand (cycles an hour x mean\n"
                  "idle time x idle rate / 7 m) against Kestrel's concentration over the line source factor\n"
                  "P3 / (sqrt(2 pi) sigma_z u) * 2 exp(-z^2/(2 sigma_z^2)) * F",
                  "%.1f %% (the deceleration emissions, 1.5 x the idle rate for 0.01 s a vehicle: 0.15 %%); and nothing\n"
                  "  beyond the queue's end or past the stop line" % (100 * tol))
    check.header("NCYC", "NDLA", "queue m", "element", "by hand", "Kestrel", "difference")
    width, vph, efi = 10.0, 600.0, 1.0
    for ncyc, ndla, idt1, idt2 in [(20, 10, 40.0, 10.0), (10, 15, 30.0, 12.0), (6, 14, 30.0, 12.0)]:
        queue = SPACING * ndla
        centres = [STOP + width / 2] + [STOP - width / 2 - width * k for k in range(int(queue // width) + 2)]
        deck = Deck("Intersection approach")
        deck.link(0.0, 0.0, 0.0, 500.0, width=width, kind=6, signal=(STOP, 0.01, 10.0, 30.0))
        for p in centres:
            deck.receptor(X, p, 1.8)
        deck.run((270.0, 1.0, 4, 1000.0, 5.0, 0.0, 0.0), vph=[vph], ef=[0.0],
                 signals=[(ncyc, ndla, vph, efi, idt1, idt2)])
        spreads = Spreads(1.0, 4, 5.0, vph=vph)
        per_q = crosswind_line(1.0, 1.0, spreads.sigma_z(X), 1.8) * ppm_per_microgram(28, 0, 0)
        for p, c in zip(centres, link_shares(run(kestrel, deck))):
            want = hand_strength(p, width, vph, ncyc, ndla, efi, idt1, idt2)
            got = c / per_q
            if want > 0:
                r = got / want - 1
                ok, diff = abs(r) <= tol, percent(r)
            else:
                ok, diff = got <= 1e-3 * hand_strength(STOP - 5, width, vph, ncyc, ndla, efi, idt1, idt2), "none"
            check.row(ncyc, ndla, "%g" % queue, "%g-%g m" % (p - width / 2, p + width / 2), g(want), g(got), diff,
                      ok=ok)
    return check
