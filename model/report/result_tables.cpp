// The result tables: receptor locations (with the results column when the
// job has one link), the concentration-by-link matrices of standard and
// worst-case runs, split in two blocks of link columns, and the averages of
// a run group.
#include <algorithm>

#include "model/state/group_average.h"
#include "model/report/report_context.h"

namespace kestrel::report {

namespace {

// Centres "CONC/LINK" and "(PPM)" over n link columns of 5 characters.
int BlockQuantity(int columns) { return (5 * (columns - 1) - 2) / 2; }  // trunc(2.5(n-1) - 1)

// Used for all concentrations in these tables. Field widths do not change with it, so a 4-wide
// link column keeps two places before the point with one decimal and one place with two.
int ConcDecimals(const Job& job) { return job.twoDecimals ? 2 : 1; }

// X and Y as whole numbers, a blank after each, 14 characters in all. Z is left to the caller
// because its width differs between the tables (5 or 6).
Line& Coordinates(Line& line, const Receptor& r) { return line.IRounded(r.XR, 6).Blanks(1).IRounded(r.YR, 6).Blanks(1); }

// The callers pass 2 + 2 or 3 + 1, so a mark fills exactly the 5 characters of a link column,
// which is also the least LinkMark takes for numbered links.
Line& LetterColumn(Line& line, const Job& job, int link, int before, int after) {
  return LinkMark(line, job, link, before, before + 1 + after);
}

// The first block holds links 0..columns-1 of the matrix, the continued
// block links first..L-1.
int FirstBlockColumns(const Context& c) { return std::min(c.job.NLINK, IsWorstCase(c.state) ? 8 : 10); }

// Both matrix sections read their cells through here, so the choice between the worst-case and the
// plain results is made in one place.
float LinkValue(const Context& c, int receptor, int link) {
  return IsWorstCase(c.state) ? c.results.worst[receptor].link[link] : c.results.C[receptor][link];
}

// Each heading starts at the receptor column's star. Ten columns give b = 21, so "CONC/LINK" (21 +
// 9) and "(PPM)" (23 + 5) share one centre over 50 characters. A single column gives b = -1, hence
// the floors of 0 and 1 blanks.
void BlockHeadings(Context& c, std::string_view first, std::string_view second, int columns) {
  const int b = BlockQuantity(columns);
  const int w = ReceptorWiden(c.job);
  c.Emit(Lead(14 + w).Text(first).Blanks(std::max(b, 0)).Text("CONC/LINK"));
  c.Emit(Lead(14 + w).Text(second).Blanks(std::max(b + 2, 1)).Text("(PPM)"));
}

}  // namespace

// With several links this table holds coordinates only and the concentrations follow in the matrix
// sections; otherwise the result stands beside the coordinates, with the wind bearing in the worst
// case. The section takes 7 records plus one per receptor in the first form, and 8 plus one per
// receptor in the other two.
void ReceptorLocations(Context& c) {
  const Job& job = c.job;
  const std::string_view units = job.UNITS.view();
  const int decimals = ConcDecimals(job);
  const int w = ReceptorWiden(job);
  if (job.NLINK > 1) {
    c.Emit(Lead(2).Text("III.  RECEPTOR LOCATIONS "));
    c.Empty();
    c.Emit(Lead(14 + w).Text("*    COORDINATES ").Text(units));
    c.Emit(Lead(4).Text("RECEPTOR  ").Blanks(w).Text("*    X      Y      Z"));
    c.Emit(Lead(2).Repeat('-', 12 + w).Text("*").Repeat('-', 21));
    // Rows may be made side by side, so a row maker writes to nothing but its own row; EmitRows
    // does the printing, in order.
    EmitRows(c, job.NRECP, [&](int i, Line& row) {
      ReceptorLabel(row, job, i).Text(" * ");
      Coordinates(row, job.receptors[i]).R(job.receptors[i].ZR, 5, 1);
    });
  } else if (!IsWorstCase(c.state)) {
    c.Emit(Lead(2).Text("III.  RECEPTOR LOCATIONS AND MODEL RESULTS"));
    c.Empty();
    c.Emit(Lead(14 + w).Text("*").Blanks(23).Text("* PRED "));
    c.Emit(Lead(14 + w).Text("*    COORDINATES ").Text(units).Text("   * CONC"));
    c.Emit(Lead(4).Text("RECEPTOR  ").Blanks(w).Text("*    X      Y      Z    * (PPM)"));
    c.Emit(Lead(2).Repeat('-', 12 + w).Text("*").Repeat('-', 23).Text("*").Repeat('-', 6));
    EmitRows(c, job.NRECP, [&](int i, Line& row) {
      ReceptorLabel(row, job, i).Text(" * ");
      Coordinates(row, job.receptors[i]).R(job.receptors[i].ZR, 5, 1).Text("   * ").R(c.results.total[i], 4, decimals);
    });
  } else {
    c.Emit(Lead(2).Text("III. RECEPTOR LOCATIONS AND MODEL RESULTS").Text(" (WORST CASE WIND ANGLE) "));
    c.Empty();
    c.Emit(Lead(14 + w).Text("*").Blanks(23).Text("       * PRED"));
    c.Emit(Lead(4).Text("          ").Blanks(w).Text("*    COORDINATES ").Text(units).Text("   *  BRG  * CONC"));
    c.Emit(Lead(4).Text("RECEPTOR  ").Blanks(w).Text("*    X      Y      Z    * (DEG) * (PPM)"));
    c.Emit(Lead(2).Repeat('-', 12 + w).Text("*").Repeat('-', 23).Text("*").Repeat('-', 7).Text("*").Repeat('-', 7));
    EmitRows(c, job.NRECP, [&](int i, Line& row) {
      // Hides the outer w, the label widening, which the row does not need: ReceptorLabel gets the
      // job and widens itself.
      const WorstCase& w = c.results.worst[i];
      ReceptorLabel(row, job, i).Text(" * ");
      Coordinates(row, job.receptors[i]).R(job.receptors[i].ZR, 6, 1).Text(" *  ").R(w.brg, 4, 0).Text(" * ")
          .R(w.conc, 5, decimals);
    });
  }
  c.Empty();
  c.Empty();
}

// Prints the total and the first link columns of each receptor; ModelResultsContinued prints the
// links that do not fit here and relies on the continuation flag this method resets.
void ModelResults(Context& c) {
  const Job& job = c.job;
  const bool worst = IsWorstCase(c.state);
  const int columns = FirstBlockColumns(c);
  const int decimals = ConcDecimals(job);
  const int w = ReceptorWiden(job);
  // NewPage sets this flag again if a page starts after this point. Left over from an earlier
  // page, it would make the continued block repeat the section title in the middle of a page.
  c.state.continuation = false;
  if (worst) {
    c.Emit(Lead(3).Text("IV.  MODEL RESULTS (WORST CASE WIND ANGLE )"));
    c.Empty();
    BlockHeadings(c, "*       * PRED  *", "*  BRG  * CONC  *", columns);
    Line letters = Lead(3).Text("RECEPTOR   ").Blanks(w).Text("* (DEG) * (PPM) * ");
    for (int j = 0; j < columns; ++j) LetterColumn(letters, job, j, 2, 2);
    c.Emit(letters);
    // Eight link columns here give a rule of 14 + 17 + 40 = 71 characters before widening; the
    // form without a bearing has ten and reaches 14 + 9 + 50 = 73.
    c.Emit(Lead(1).Repeat('-', 13 + w).Text("*").Repeat('-', 7).Text("*").Repeat('-', 7).Text("*").Repeat('-', 5 * columns));
  } else {
    c.Emit(Lead(3).Text("IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.)"));
    c.Empty();
    BlockHeadings(c, "* PRED  *", "* CONC  *", columns);
    Line letters = Lead(3).Text("RECEPTOR   ").Blanks(w).Text("* (PPM) * ");
    for (int j = 0; j < columns; ++j) LetterColumn(letters, job, j, 2, 2);
    c.Emit(letters);
    c.Emit(Lead(1).Repeat('-', 13 + w).Text("*-------*").Repeat('-', 5 * columns));
  }
  EmitRows(c, job.NRECP, [&](int i, Line& row) {
    ReceptorLabel(row, job, i);
    if (worst)
      row.Text(" *  ").R(c.results.worst[i].brg, 4, 0).Text(" * ").R(c.results.worst[i].conc, 5, decimals);
    else
      row.Text(" * ").R(c.results.total[i], 5, decimals);
    row.Text(" * ");
    // Four characters and a blank make the 5 per link that the letters and the dashed rule count
    // on.
    for (int j = 0; j < columns; ++j) row.R(LinkValue(c, i, j), 4, decimals).Blanks(1);
  });
  c.Empty();
  c.Empty();
}

namespace {

// The heading of the block of link columns first..end-1.
void ContinuedHeading(Context& c, int first, int end) {
  const Job& job = c.job;
  const int columns = end - first;
  const int w = ReceptorWiden(job);
  // On a new page the title is repeated, followed by an empty record; on the same page one blank
  // record separates the blocks. The flag must therefore be read when the heading is emitted, not
  // earlier.
  if (c.state.continuation) {
    // The blanks after the shorter title bring both to 46 characters, so "(CONT.)" starts in the
    // same column.
    c.Emit(Lead(3).Text(IsWorstCase(c.state) ? "IV.  MODEL RESULTS (WORST CASE WIND ANGLE)    "
                                             : "IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.)")
               .Text(" (CONT.)"));
    c.Empty();
  } else {
    c.Emit(Lead(2));
  }
  BlockHeadings(c, "*", "*", columns);
  Line letters = Lead(3).Text("RECEPTOR   ").Blanks(w).Text("*");
  // The heading ends at the star without a blank, unlike the first block's, so the third blank
  // before the letter puts it over the same place in the values.
  for (int j = first; j < end; ++j) LetterColumn(letters, job, j, 3, 1);
  c.Emit(letters);
  c.Emit(Lead(2).Repeat('-', 12 + w).Text("*").Repeat('-', 5 * columns));
}

}  // namespace

// A classic job of 14 links with a first block of 10 gets one block of 4; a large job always steps
// by ten, and its last block may hold fewer links.
int ContinuedBlockLinks(const Job& job, int first) { return job.large ? kLinksPerBlock : job.NLINK - first; }

// Every block's rows, one sequence of blocks times receptors, are made side
// by side; each block's heading goes before its first row, as the page
// stands when it is reached.
void ModelResultsContinued(Context& c) {
  const Job& job = c.job;
  const int first = FirstBlockColumns(c);
  // Call this section only when links remain past the first block: in a classic job the step is
  // their number, and it divides in the next statement.
  const int step = ContinuedBlockLinks(job, first);
  // Rounds up: a large job of 35 links, 10 of them in the first block, has (25 + 9) / 10 = 3
  // blocks, starting at links 10, 20 and 30, the last cut to 5 links by end().
  const int blocks = (job.NLINK - first + step - 1) / step;
  const int decimals = ConcDecimals(job);
  const auto start = [&](int b) { return first + b * step; };
  const auto end = [&](int b) { return std::min(start(b) + step, job.NLINK); };
  EmitRows(
      c, blocks * job.NRECP,
      [&](int k, Line& row) {
        // With 3 receptors, row 7 is block 2, receptor 1. Without receptors there are no rows, so
        // nothing divides by NRECP.
        const int b = k / job.NRECP, i = k % job.NRECP;
        ReceptorLabel(row, job, i).Text(" * ");
        for (int j = start(b); j < end(b); ++j) row.R(LinkValue(c, i, j), 4, decimals).Blanks(1);
      },
      [&](int k) {
        if (k % job.NRECP == 0) ContinuedHeading(c, start(k / job.NRECP), end(k / job.NRECP));
      },
      [&](int k) {
        if (k % job.NRECP != job.NRECP - 1) return;
        c.Empty();
        c.Empty();
        // A later block heads with the continued heading only after a new page.
        if (k / job.NRECP + 1 < blocks) c.state.continuation = false;
      });
}

void MultiRunAverages(Context& c) {
  const Job& job = c.job;
  const int runs = c.state.groupRuns;
  const int decimals = ConcDecimals(job);
  c.Emit(Lead(4).Text("V.  RECEPTOR LOCATIONS AND MULTI-RUN").Text(" AVERAGE CONCENTRATIONS"));
  c.Empty();
  const int w = ReceptorWiden(job);
  c.Emit(Lead(4).Text("          ").Blanks(w).Text("*     COORDINATES ").Text(job.UNITS.view()).Text("   *  AVG"));
  c.Emit(Lead(4).Text("RECEPTOR  ").Blanks(w).Text("*     X      Y      Z    * (PPM)"));
  c.Emit(Lead(2).Repeat('-', 12 + w).Text("*").Repeat('-', 24).Text("*").Repeat('-', 7));
  EmitRows(c, job.NRECP, [&](int i, Line& row) {
    const Receptor& r = job.receptors[i];
    // Worked out inside the row maker, so the averages of a long table are computed side by side
    // too; it must only read the results.
    const float average = GroupAverage(c.results, i, runs);
    ReceptorLabel(row, job, i).Text(" * ");
    if (job.RNAMEF == 1)
      row.Blanks(1).IRounded(r.XR, 6).Blanks(1).IRounded(r.YR, 6).Blanks(1);
    else
      Coordinates(row, r);
    row.R(r.ZR, 6, 1).Text("   * ").R(average, 5, decimals);
  });
  c.Empty();
  c.Empty();
}

}  // namespace kestrel::report
