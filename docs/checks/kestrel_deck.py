"""Small job decks written from Python values, and Kestrel run on them.

A check builds a Deck, adds receptors, links and runs, and calls run() to get
the results file Kestrel writes (its JSON form, whose numbers are the
unrounded single-precision values). Lengths are metres (SCALE 1.0).
"""

import json
import os
import subprocess
import tempfile


def number(v):
    """A number as the site line reads it: digits and a point, no sign or exponent."""
    text = ("%.6f" % v).rstrip("0").rstrip(".")
    return text or "0"


class Deck:
    def __init__(self, title, ptyp=1, pollutant="Carbon Monoxide", z0=10.0, molwt=28.0, vs=0.0, vd=0.0,
                 alt=0.0):
        self.title = title
        self.ptyp = ptyp
        self.pollutant = pollutant
        self.site = (z0, molwt, vs, vd)
        self.alt = alt
        self.receptors = []
        self.links = []
        self.runs = []

    def receptor(self, x, y, z=1.8):
        self.receptors.append((x, y, z))
        return self

    def link(self, x1, y1, x2, y2, width=10.0, kind=1, height=0.0, right=0.0, left=0.0, signal=None):
        """A link from end 1 to end 2; `signal` is (STPL, DCLT, ACCT, SPD) for an intersection."""
        self.links.append((kind, x1, y1, x2, y2, height, width, right, left, signal))
        return self

    def run(self, met, vph=None, ef=None, signals=None, rtyp=1, name="Hour"):
        """One run. met: (BRG, U, CLAS, MIXH, SIGTH, AMB, TEMP), or for nitrogen dioxide
        (BRG, U, CLAS, MIXH, SIGTH, TEMP, O3, NO, NO2, KR); None keeps the last values.
        signals: one (NCYC, NDLA, VPHO, EFI, IDT1, IDT2) per intersection link."""
        self.runs.append((rtyp, name, vph, ef, signals, met))
        return self

    def text(self):
        lines = [self.title[:40], "%d%s" % (self.ptyp, self.pollutant[:30])]
        z0, molwt, vs, vd = self.site
        lines.append(" ".join([number(z0), number(molwt), number(vs), number(vd), str(len(self.receptors)),
                               str(len(self.links)), "1.0", "0", "0", number(self.alt)]))
        for x, y, z in self.receptors:
            lines.append("%r %r %r" % (x, y, z))
        for kind, x1, y1, x2, y2, h, w, right, left, signal in self.links:
            lines.append("%d %r %r %r %r %r %r %r %r 0" % (kind, x1, y1, x2, y2, h, w, right, left))
            if signal:
                lines.append(" ".join(repr(float(v)) for v in signal))
        for rtyp, name, vph, ef, signals, met in self.runs:
            flags = [vph is not None, ef is not None, signals is not None, met is not None]
            lines.append("%d%s%-12s" % (rtyp, "".join("1" if f else "0" for f in flags), name[:12]))
            if vph is not None:
                lines.append(" ".join(repr(float(v)) for v in vph))
            if ef is not None:
                lines.append(" ".join(repr(float(v)) for v in ef))
            for s in signals or []:
                ncyc, ndla = s[0], s[1]
                lines.append("%d %d %s" % (ncyc, ndla, " ".join(repr(float(v)) for v in s[2:])))
            if met is not None:
                lines.append(" ".join(repr(float(v)) if i != 2 else "%d" % v for i, v in enumerate(met)))
        return "\r\n".join(lines) + "\r\n"


class KestrelFailed(Exception):
    pass


def run(kestrel, deck):
    """Runs Kestrel on the deck and returns its results file, parsed. A deck beyond the
    classic 20 receptors, 20 links or 24 runs runs as a large job."""
    large = len(deck.receptors) > 20 or len(deck.links) > 20 or len(deck.runs) > 24
    with tempfile.TemporaryDirectory() as work:
        deck_path = os.path.join(work, "check.dat")
        results_path = os.path.join(work, "check.json")
        with open(deck_path, "w", newline="") as f:
            f.write(deck.text())
        command = [kestrel, deck_path, "-o", "-", "--results", results_path, "--threads", "1"]
        if large:
            command.insert(1, "--large")
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 or not os.path.exists(results_path):
            raise KestrelFailed("Kestrel refused the deck of '%s' (status %d): %s%s" %
                                (deck.title, done.returncode, done.stderr.strip(), tail(done.stdout)))
        with open(results_path) as f:
            return json.load(f)


def tail(report):
    lines = [l for l in report.replace("\r", "").split("\n") if l.strip()]
    return ("\n" + "\n".join(lines[-4:])) if lines else ""


def concentrations(results, report=0):
    """Receptor totals of one report, in receptor order."""
    return [r["concentration"] for r in results["reports"][report]["receptors"]]


def link_shares(results, report=0, link=0):
    """One link's share at every receptor of one report."""
    return [r["links"][link] for r in results["reports"][report]["receptors"]]
