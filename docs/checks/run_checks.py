"""Runs every check on a built Kestrel and prints its figures and tolerances.

    python3 run_checks.py [--compare | --update] [KESTREL]

--compare also fails when the figures quoted in README.md differ from this
run's; --update rewrites them there. The exit status is 1 when a check fails
(or, with --compare, when the page is stale) and 2 when Kestrel is missing.
"""

import os
import sys
import traceback

import checks_chemistry
import checks_ground
import checks_intersection
import checks_line
import checks_search
import checks_symmetry
import checks_walls

CHECKS = [checks_line.line_classes, checks_line.crosswind_spread, checks_line.mixing_lid, checks_ground.deposition,
          checks_ground.settling, checks_ground.ppm_factor, checks_chemistry.nitrogen_dioxide,
          checks_search.worst_case, checks_walls.walls, checks_intersection.intersection, checks_symmetry.symmetry]

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "README.md")
BEGIN = "<!-- figures: begin (written by run-checks.sh --update; do not edit) -->"
END = "<!-- figures: end -->"


def figures(kestrel):
    """The text of every check, and the names of those that failed."""
    parts, failed = [], []
    for number, check in enumerate(CHECKS, 1):
        try:
            result = check(kestrel, number)
            text = result.text()
            if result.failed:
                failed.append("%d (%s)" % (number, check.__name__))
        except Exception:  # a Kestrel that refuses a check's deck or crashes fails the check
            text = "%d. %s: could not run\n%s" % (number, check.__name__, traceback.format_exc(limit=1))
            failed.append("%d (%s)" % (number, check.__name__))
        parts.append(text)
    return "\n".join(parts), failed


def quoted_block(text):
    return "%s\n```\n%s```\n%s\n" % (BEGIN, text, END)


def page_parts():
    with open(PAGE) as f:
        page = f.read()
    start = page.index(BEGIN)
    end = page.index(END) + len(END) + 1
    return page[:start], page[start:end], page[end:]


def main(argv):
    mode = "print"
    if argv and argv[0] in ("--compare", "--update"):
        mode = argv.pop(0)[2:]
    kestrel = argv[0] if argv else os.path.join(HERE, "..", "..", "build", "bin", "Kestrel")
    if not os.access(kestrel, os.X_OK):
        print("run-checks: no Kestrel program at %s" % kestrel, file=sys.stderr)
        return 2
    text, failed = figures(os.path.abspath(kestrel))
    status = 0
    if mode == "update":
        before, _, after = page_parts()
        with open(PAGE, "w") as f:
            f.write(before + quoted_block(text) + after)
        print("run-checks: figures written to %s" % PAGE)
    else:
        sys.stdout.write(text)
    if mode == "compare" and page_parts()[1] != quoted_block(text):
        print("run-checks: the figures quoted in %s differ from this run; rerun with --update after\n"
              "checking the change" % PAGE, file=sys.stderr)
        status = 1
    if failed:
        print("run-checks: %d of %d checks failed: %s" % (len(failed), len(CHECKS), ", ".join(failed)),
              file=sys.stderr)
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
