"""One check's printed table: a title, the relation and its tolerance, a row per
figure, and FAIL beside any row outside the tolerance."""


def relative(got, want):
    """got/want - 1; +inf when the closed form is 0 and Kestrel's value is not."""
    if want == 0:
        return 0.0 if got == 0 else float("inf")
    return got / want - 1


def percent(r):
    return "%+.3f%%" % (100 * r)


def g(v, digits=5):
    return "%.*g" % (digits, v)


class Check:
    def __init__(self, number, title, relation, tolerance):
        self.lines = ["%d. %s" % (number, title)]
        self.lines += ["   " + line for line in relation.split("\n")]
        self.lines += ["   " + line for line in ("tolerance: " + tolerance).split("\n")]
        self.table = []
        self.failed = False

    def header(self, *names):
        self.table.append(([str(n) for n in names], True))

    def row(self, *cells, ok=True):
        self.table.append(([str(c) for c in cells], ok))
        self.failed = self.failed or not ok

    def note(self, text, ok=True):
        self.table.append((text, ok))
        self.failed = self.failed or not ok

    def text(self):
        rows = [cells for cells, _ in self.table if isinstance(cells, list)]
        widths = [max(len(r[k]) for r in rows if k < len(r)) for k in range(max(map(len, rows), default=0))]
        out = list(self.lines)
        for cells, ok in self.table:
            if isinstance(cells, list):
                line = "  ".join(c.rjust(w) for c, w in zip(cells, widths))
            else:
                line = cells
            out.append("   " + line + ("" if ok else "  FAIL"))
        return "\n".join(out) + "\n"
