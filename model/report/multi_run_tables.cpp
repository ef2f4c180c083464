// The input tables of a run group: the meteorology of every run, the link
// geometry, and the traffic volumes and emission factors of every link in
// every run (twelve runs to a page).
#include <algorithm>

#include "model/report/report_context.h"

namespace kestrel::report {

namespace {

constexpr int kRunsPerPass = 12;

// The group's last run has number runNumber, so with runNumber 7 and three runs in the group, k =
// 1 gives 5 and k = 3 gives 7. A number outside the list yields twelve blanks instead of a name.
std::string_view RunName(const Context& c, int k) {  // k = 1..N
  const int number = c.state.runNumber - c.state.groupRuns + k;
  if (number < 0 || number >= static_cast<int>(c.state.runNames.size())) return "            ";
  return c.state.runNames[number].view();
}

// The left part of a meteorology row, up to and including the asterisk; the caller appends the
// values.
Line RunLabel(const Context& c, int k) {
  Line line = Lead(1);
  line.I(k, RunDigits(c.state)).Text(". ").Text(RunName(c, k)).Text("    * ");
  return line;
}

// Blanks (or dashes) that keep a table's columns over runs numbered past 99.
int RunWiden(const Context& c) { return RunDigits(c.state) - 2; }

// Fills seven columns, such as "4 (", the letter and ")  " for class 4. The view of the local
// letter is fine because Text copies it at once.
Line& ClassColumn(Line& line, int clas) {
  const char letter = ClassLetter(clas);
  return line.I(clas, 1).Text(" (").Text(std::string_view(&letter, 1)).Text(")  ");
}

void OneDecimalMeteorology(Context& c) {
  // In a hybrid group the word WORST with its blanks takes ten columns, the same as the bearing
  // with its blanks (4 + 4 + 2), so the columns after it do not shift.
  const bool hybrid = IsHybrid(c.state);
  c.Emit(Lead(3).Text("II.  METEOROLOGICAL CONDITIONS"));
  c.Empty();
  const int w = RunWiden(c);
  // The heading, the line below it and the dashes all reach the asterisk after 21 + w columns (10
  // + 11 and 2 + 19).
  c.Emit(Lead(21 + w).Text("*   U     BRG   CLASS   AMB   MIXH   SIGTH  TEMP"));
  c.Emit(Lead(10).Text("RUN        ").Blanks(w).Text("* (M/S)  (DEG)").Blanks(9).Text("(PPM)   (M)   (DEG)").Text("   (C)"));
  c.Emit(Lead(2).Repeat('-', 19 + w).Text("*").Repeat('-', 48));
  for (int k = 1; k <= c.state.groupRuns; ++k) {
    const GroupRun& g = c.results.groupRuns[k - 1];
    Line row = RunLabel(c, k);
    row.R(g.U, 4, 1);
    if (hybrid)
      row.Text("   WORST  ");  // each hour of a hybrid group has its own worst-case bearing
    else
      row.Blanks(4).R(g.BRG, 4, 0).Blanks(2);
    ClassColumn(row, g.CLAS).R(g.AMB, 4, 1).Blanks(3).R(g.MIXH, 5, 0).Blanks(1).R(g.SIGTH, 6, 2).Blanks(2)
        .R(g.TEMP, 4, 1);
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

// Prints two tables over the same runs: first the weather, without the AMB column of the other
// variant, then the NOX variables. Both use RunLabel, so a run carries the same number and name in
// each.
void NitrogenDioxideMeteorology(Context& c) {
  c.Emit(Lead(3).Text("II.  METEORLOGICAL CONDITIONS"));
  c.Empty();
  const int w = RunWiden(c);
  c.Emit(Lead(21 + w).Text("*   U     BRG   CLASS  MIXH   SIGTH  TEMP "));
  c.Emit(Lead(10).Text("RUN        ").Blanks(w).Text("* (M/S)  (DEG)").Blanks(10).Text("(M)   (DEG)   (C)"));
  c.Emit(Lead(2).Repeat('-', 19 + w).Text("*").Repeat('-', 43));
  const int runs = c.state.groupRuns;
  for (int k = 1; k <= runs; ++k) {
    const GroupRun& g = c.results.groupRuns[k - 1];
    Line row = RunLabel(c, k);
    row.R(g.U, 4, 1).Blanks(4).R(g.BRG, 4, 0).Blanks(2);
    ClassColumn(row, g.CLAS).R(g.MIXH, 5, 0).Blanks(1).R(g.SIGTH, 6, 2).Blanks(2).R(g.TEMP, 4, 1);
    c.Emit(row);
  }
  c.Emit(Lead(2));
  c.Emit(Lead(8).Text("NOX VARIABLES"));
  c.Empty();
  c.Emit(Lead(10).Text("           ").Blanks(w).Text("*   NO2     NO      O3          KR"));
  c.Emit(Lead(10).Text("RUN        ").Blanks(w).Text("*  (PPM)   (PPM)   (PPM)     (1/SEC)"));
  c.Emit(Lead(2).Repeat('-', 19 + w).Text("*").Repeat('-', 40));
  for (int k = 1; k <= runs; ++k) {
    const GroupRun& g = c.results.groupRuns[k - 1];
    Line row = RunLabel(c, k);
    // Four columns with two decimals hold at most 9.99; 10 would need five and prints as
    // asterisks. Values below 1 lose their leading zero, so 0.05 appears as .05.
    row.R(g.NO2, 4, 2).Blanks(4).R(g.NO, 4, 2).Blanks(4).R(g.O3, 4, 2).Blanks(7).R(g.KR, 5, 3);
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

// Runs first..last (1-based) of links firstLink..firstLink+n-1.
void EmissionPass(Context& c, int firstLink, int n, int first, int last, bool opensTable) {
  // The continuation title takes precedence over opensTable. A pass that neither continues nor
  // opens the table starts with a blank record instead of a title.
  if (c.state.continuation) {
    c.Emit(Lead(3).Text("IV.  EMISSIONS AND VEHICLE VOLUMES (CONT.)"));
    c.Empty();
  } else if (opensTable) {
    c.Emit(Lead(3).Text("IV.  EMISSIONS AND VEHICLE VOLUMES "));
    c.Empty();
  } else {
    c.Emit(Lead(2));
  }
  const int w = RunWiden(c);
  // A link takes six columns, so 3 * n blanks put the word near the middle: 30 blanks for ten
  // links over 60 columns.
  c.Emit(Lead(8 + w).Text("*").Blanks(3 * n).Text("LINK"));
  Line letters = Lead(3).Text("RUN  ").Blanks(w).Text("*    ");
  // A numbered link's number ends over its volume's last digit.
  const bool numbered = NumberedLinks(c.job);
  // The four blanks after the asterisk are dropped because a number fills its link's six columns
  // by itself (2 + 4), just as the volume (1 + 5) and the factor (2 + 4) do below it.
  if (numbered) letters = Lead(3).Text("RUN  ").Blanks(w).Text("*");
  for (int j = firstLink; j < firstLink + n; ++j) {
    if (numbered)
      letters.Blanks(2).I(j + 1, 4);
    else
      LinkMark(letters, c.job, j, 0, 6);
  }
  c.Emit(letters);
  c.Emit(Lead(2).Text("------").Repeat('-', w).Text("*").Repeat('-', 6 * n + 3));
  // Without decimals a factor of 12 prints as "12." and up to 999 fits the four columns; with two
  // decimals the limit is 9.99.
  const int efDecimals = c.job.twoDecimals ? 2 : 0;
  for (int k = first; k <= last; ++k) {
    c.Emit(Lead(8 + w).Text("*"));
    Line vph = Lead(1);
    vph.I(k, RunDigits(c.state)).Text(" VPH *");
    // Both group tables are indexed by link first and run second, with the run counted from 0
    // while k starts at 1.
    for (int j = firstLink; j < firstLink + n; ++j) vph.Blanks(1).I(c.results.groupVPH[j][k - 1], 5);
    c.Emit(vph);
    Line ef = Lead(4 + w).Text("EF  *");
    for (int j = firstLink; j < firstLink + n; ++j) ef.Blanks(2).R(c.results.groupEF[j][k - 1], 4, efDecimals);
    c.Emit(ef);
  }
  c.Empty();
  c.Empty();
}

}  // namespace

// Only PTYP 2 has the NOX variables table; all other values share the table with the AMB column.
void Meteorology(Context& c) {
  if (c.job.PTYP == 2)
    NitrogenDioxideMeteorology(c);
  else
    OneDecimalMeteorology(c);
}

void LinkGeometry(Context& c) {
  const Job& job = c.job;
  const std::string_view units = job.UNITS.view();
  // A single canyon link in the job adds the wall widths to the headings and to every row, so
  // heading and rows must test the same flag.
  const bool walls = job.hasCanyonLink;
  c.Emit(Lead(2).Text("III.  LINK GEOMETRY "));
  c.Empty();
  const int w = LinkWiden(job);
  if (walls) {
    c.Emit(Lead(65 + w).Text("MIXW"));
    c.Emit(Lead(8).Text("LINK      ").Blanks(w).Text("*  LINK COORDINATES ").Text(units).Text(" *       ")
               .Text("H     W      L    R"));
    c.Emit(Lead(5).Text("DESCRIPTION  ").Blanks(w).Text("*  X1").Text("Y1      X2      Y2  * TYPE ").Text(units)
               .Blanks(2).Text(units).Blanks(3).Text(units).Blanks(1).Text(units));
    c.Emit(Lead(2).Repeat('-', 16 + w).Text("*").Repeat('-', 24).Text("*").Repeat('-', 16).Repeat('-', 11));
  } else {
    c.Emit(Lead(8).Text("LINK      ").Blanks(w).Text("*  LINK COORDINATES ").Text(units).Text(" *       ")
               .Text("H     W"));
    c.Emit(Lead(5).Text("DESCRIPTION  ").Blanks(w).Text("*  X1    Y1    X2").Text("    Y2  * TYPE ").Text(units)
               .Blanks(2).Text(units));
    c.Emit(Lead(2).Repeat('-', 16 + w).Text("*").Repeat('-', 24).Text("*").Repeat('-', 16));
  }
  for (int j = 0; j < job.NLINK; ++j) {
    const Link& link = job.links[j];
    Line row = Lead(2);
    LinkLabel(row, job, j);
    for (float v : {link.XL1, link.YL1, link.XL2, link.YL2}) row.IRounded(v, 5).Blanks(1);
    row.Text("*  ").Text(TypeLabel(link.TYPE)).Blanks(2).R(link.HL, 4, 1).Blanks(2).R(link.WL, 4, 1);
    // Without walls, LNAMEF 1 still ends the row with two blanks. They are invisible but part of
    // the record's bytes.
    if (walls)
      row.Blanks(2).R(link.MIXWB, 4, 0).Blanks(1).R(link.MIXWA, 4, 0);
    else if (job.LNAMEF == 1)
      row.Blanks(2);
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

namespace {

// Ten links of the table, their runs twelve at a time; a classic group has
// at most two passes, the second holding what the first left over.
void EmissionBlock(Context& c, int firstLink, bool opensTable) {
  // The last block may be short: with 23 links and firstLink 20 it holds three.
  const int n = std::min(c.job.NLINK - firstLink, 10);
  const int runs = c.state.groupRuns;
  EmissionPass(c, firstLink, n, 1, std::min(runs, kRunsPerPass), opensTable);
  // A large job with 30 runs prints 1 to 12, 13 to 24 and 25 to 30. Otherwise the step is the full
  // run count, so the second pass takes 13 to 30 and ends the loop.
  const int perPass = c.job.large ? kRunsPerPass : runs;
  for (int first = kRunsPerPass + 1; first <= runs; first += perPass) {
    const int last = std::min(runs, first + perPass - 1);
    c.NewPage();
    // A run prints three records (the bare asterisk, VPH and EF), so runs 13 to 20 count 24. The
    // value is set before the pass that prints them.
    c.variableLines = 3 * (last - first + 1);
    EmissionPass(c, firstLink, n, first, last, opensTable);
  }
}

}  // namespace

// One call prints a single block of ten links, except in a large job when firstLink is not 0. With
// 35 links, a call with 0 prints links 1 to 10, and a call with 10 prints 11 to 20, then 21 to 30
// and 31 to 35.
void Emissions(Context& c, int firstLink) {
  const bool opensTable = firstLink == 0;
  // Reset only at the start of the table; later calls keep the flag, which lets their passes print
  // the continued title.
  if (opensTable) c.state.continuation = false;
  if (c.job.NLINK - firstLink <= 0) return;
  EmissionBlock(c, firstLink, opensTable);
  // A large job's links past the twentieth: further blocks of ten, each from a new page.
  if (opensTable || !c.job.large) return;
  for (int block = firstLink + 10; block < c.job.NLINK; block += 10) {
    c.NewPage();
    c.variableLines = 3 * std::min(c.state.groupRuns, kRunsPerPass);
    EmissionBlock(c, block, false);
  }
}

}  // namespace kestrel::report
