// The input tables of a run group: the meteorology of every run, the link
// geometry, and the traffic volumes and emission factors of every link in
// every run (twelve runs to a page).
#include <algorithm>

#include "model/report/report_context.h"

namespace kestrel::report {

namespace {

constexpr int kRunsPerPass = 12;

std::string_view RunName(const Context& c, int k) {  // k = 1..N
  const int number = c.state.runNumber - c.state.groupRuns + k;
  if (number < 0 || number >= static_cast<int>(c.state.runNames.size())) return "            ";
  return c.state.runNames[number].view();
}

Line RunLabel(const Context& c, int k) {
  Line line = Lead(1);
  line.I(k, 2).Text(". ").Text(RunName(c, k)).Text("    * ");
  return line;
}

Line& ClassColumn(Line& line, int clas) {
  const char letter = ClassLetter(clas);
  return line.I(clas, 1).Text(" (").Text(std::string_view(&letter, 1)).Text(")  ");
}

void OneDecimalMeteorology(Context& c) {
  const bool hybrid = IsHybrid(c.state);
  c.Emit(Lead(3).Text("II.  METEOROLOGICAL CONDITIONS"));
  c.Empty();
  c.Emit(Lead(21).Text("*   U     BRG   CLASS   AMB   MIXH   SIGTH  TEMP"));
  c.Emit(Lead(10).Text("RUN        * (M/S)  (DEG)").Blanks(9).Text("(PPM)   (M)   (DEG)").Text("   (C)"));
  c.Emit(Lead(2).Repeat('-', 19).Text("*").Repeat('-', 48));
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

void NitrogenDioxideMeteorology(Context& c) {
  c.Emit(Lead(3).Text("II.  METEORLOGICAL CONDITIONS"));
  c.Empty();
  c.Emit(Lead(21).Text("*   U     BRG   CLASS  MIXH   SIGTH  TEMP "));
  c.Emit(Lead(10).Text("RUN        * (M/S)  (DEG)").Blanks(10).Text("(M)   (DEG)   (C)"));
  c.Emit(Lead(2).Repeat('-', 19).Text("*").Repeat('-', 43));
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
  c.Emit(Lead(10).Text("           *   NO2     NO      O3          KR"));
  c.Emit(Lead(10).Text("RUN        *  (PPM)   (PPM)   (PPM)     (1/SEC)"));
  c.Emit(Lead(2).Repeat('-', 19).Text("*").Repeat('-', 40));
  for (int k = 1; k <= runs; ++k) {
    const GroupRun& g = c.results.groupRuns[k - 1];
    Line row = RunLabel(c, k);
    row.R(g.NO2, 4, 2).Blanks(4).R(g.NO, 4, 2).Blanks(4).R(g.O3, 4, 2).Blanks(7).R(g.KR, 5, 3);
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

// Runs first..last (1-based) of links firstLink..firstLink+n-1.
void EmissionPass(Context& c, int firstLink, int n, int first, int last, bool opensTable) {
  if (c.state.continuation) {
    c.Emit(Lead(3).Text("IV.  EMISSIONS AND VEHICLE VOLUMES (CONT.)"));
    c.Empty();
  } else if (opensTable) {
    c.Emit(Lead(3).Text("IV.  EMISSIONS AND VEHICLE VOLUMES "));
    c.Empty();
  } else {
    c.Emit(Lead(2));
  }
  c.Emit(Lead(8).Text("*").Blanks(3 * n).Text("LINK"));
  Line letters = Lead(3).Text("RUN  *    ");
  for (int j = firstLink; j < firstLink + n; ++j) {
    const char letter = LinkLetter(j);
    letters.Text(std::string_view(&letter, 1)).Blanks(5);
  }
  c.Emit(letters);
  c.Emit(Lead(2).Text("------*").Repeat('-', 6 * n + 3));
  const int efDecimals = c.job.twoDecimals ? 2 : 0;
  for (int k = first; k <= last; ++k) {
    c.Emit(Lead(8).Text("*"));
    Line vph = Lead(1);
    vph.I(k, 2).Text(" VPH *");
    for (int j = firstLink; j < firstLink + n; ++j) vph.Blanks(1).I(c.results.groupVPH[j][k - 1], 5);
    c.Emit(vph);
    Line ef = Lead(4).Text("EF  *");
    for (int j = firstLink; j < firstLink + n; ++j) ef.Blanks(2).R(c.results.groupEF[j][k - 1], 4, efDecimals);
    c.Emit(ef);
  }
  c.Empty();
  c.Empty();
}

}  // namespace

void Meteorology(Context& c) {
  if (c.job.PTYP == 2)
    NitrogenDioxideMeteorology(c);
  else
    OneDecimalMeteorology(c);
}

void LinkGeometry(Context& c) {
  const Job& job = c.job;
  const std::string_view units = job.UNITS.view();
  const bool walls = job.hasCanyonLink;
  c.Emit(Lead(2).Text("III.  LINK GEOMETRY "));
  c.Empty();
  if (walls) {
    c.Emit(Lead(65).Text("MIXW"));
    c.Emit(Lead(8).Text("LINK      *  LINK COORDINATES ").Text(units).Text(" *       ").Text("H     W      L    R"));
    c.Emit(Lead(5).Text("DESCRIPTION  *  X1").Text("Y1      X2      Y2  * TYPE ").Text(units).Blanks(2).Text(units)
               .Blanks(3).Text(units).Blanks(1).Text(units));
    c.Emit(Lead(2).Repeat('-', 16).Text("*").Repeat('-', 24).Text("*").Repeat('-', 16).Repeat('-', 11));
  } else {
    c.Emit(Lead(8).Text("LINK      *  LINK COORDINATES ").Text(units).Text(" *       ").Text("H     W"));
    c.Emit(Lead(5).Text("DESCRIPTION  *  X1    Y1    X2").Text("    Y2  * TYPE ").Text(units).Blanks(2).Text(units));
    c.Emit(Lead(2).Repeat('-', 16).Text("*").Repeat('-', 24).Text("*").Repeat('-', 16));
  }
  for (int j = 0; j < job.NLINK; ++j) {
    const Link& link = job.links[j];
    Line row = Lead(2);
    LinkLabel(row, job, j);
    for (float v : {link.XL1, link.YL1, link.XL2, link.YL2}) row.IRounded(v, 5).Blanks(1);
    row.Text("*  ").Text(TypeLabel(link.TYPE)).Blanks(2).R(link.HL, 4, 1).Blanks(2).R(link.WL, 4, 1);
    if (walls)
      row.Blanks(2).R(link.MIXWB, 4, 0).Blanks(1).R(link.MIXWA, 4, 0);
    else if (job.LNAMEF == 1)
      row.Blanks(2);
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

void Emissions(Context& c, int firstLink) {
  const bool opensTable = firstLink == 0;
  if (opensTable) c.state.continuation = false;
  const int n = std::min(c.job.NLINK - firstLink, 10);
  if (n <= 0) return;
  const int runs = c.state.groupRuns;
  EmissionPass(c, firstLink, n, 1, std::min(runs, kRunsPerPass), opensTable);
  if (runs > kRunsPerPass) {
    c.NewPage();
    c.variableLines = 3 * (runs - kRunsPerPass);
    EmissionPass(c, firstLink, n, kRunsPerPass + 1, runs, opensTable);
  }
}

}  // namespace kestrel::report
