// Section II, the link variables, and its continuation with the canyon/bluff
// widths and the signal data of intersection links. The column headed L
// holds the left width (MIXWB), the one headed R the right width (MIXWA).
#include "model/report/report_context.h"

namespace kestrel::report {

void LinkVariables(Context& c) {
  const Job& job = c.job;
  const std::string_view units = job.UNITS.view();
  // The factor has five columns: with one decimal 999.9 is the largest that fits, with two 99.99.
  // Anything wider prints as asterisks.
  const int efDecimals = job.twoDecimals ? 2 : 1;
  // LinkVariablesContinued prints its own title only while this flag is set, so a value left from
  // an earlier section must not reach it.
  c.state.continuation = false;
  c.Emit(Lead(3).Text("II.  LINK VARIABLES"));
  c.Empty();
  // The same widening goes into both heading lines and the dashes, or the asterisks would not line
  // up: 8 + 10, 5 + 13 and 2 + 16 each come to 18 columns before w is added.
  const int w = LinkWiden(job);
  c.Emit(Lead(8).Text("LINK      ").Blanks(w).Text("*  LINK COORDINATES ").Text(units).Text("  * ")
             .Text("             EF     H     W  "));
  c.Emit(Lead(5).Text("DESCRIPTION  ").Blanks(w).Text("*   X1    Y1    X2    Y2  * ").Text("TYPE  VPH  (G/MI)  ")
             .Text(units).Blanks(2).Text(units));
  c.Emit(Lead(2).Repeat('-', 16 + w).Text("*").Repeat('-', 25).Text("*").Repeat('-', 30));
  for (int j = 0; j < job.NLINK; ++j) {
    const Link& link = job.links[j];
    Line row = Lead(2);
    LinkLabel(row, job, j).Blanks(1);
    // Halves round away from zero, so 12.5 prints as 13 and -12.5 as -13. The sign takes one of
    // the five columns: -9999 fits, -10000 becomes asterisks.
    for (float v : {link.XL1, link.YL1, link.XL2, link.YL2}) row.IRounded(v, 5).Blanks(1);
    row.Text("*  ").Text(TypeLabel(link.TYPE)).Blanks(2).IRounded(c.run.VPHL[j], 5).Blanks(1)
        .R(c.run.EFL[j], 5, efDecimals).Blanks(2).R(link.HL, 5, 1).Blanks(1).R(link.WL, 5, 1);
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

void LinkVariablesContinued(Context& c) {
  const Job& job = c.job;
  const std::string_view units = job.UNITS.view();
  if (c.state.continuation) {
    c.Emit(Lead(3).Text("II.  LINK VARIABLES CON'T."));
    c.Empty();
  }
  // One intersection in the job is enough to give the whole table its wide form, including the
  // rows of links that have no signal data.
  const bool signals = job.nIntersections > 0;
  c.Emit(Lead(8).Text("*   MIXW"));
  if (signals) {
    c.Emit(Lead(8).Text("*  L    R   STPL DCLT  ACCT").Text("   SPD").Blanks(20).Text("EFI   IDT1  IDT2"));
    c.Emit(Lead(3).Text("LINK * ").Text(units).Blanks(1).Text(units).Blanks(1).Text(units).Blanks(1)
               .Text("(SEC) (SEC) ").Text("(MPH) NCYC NDLA  VPHO (G/MIN) (SEC) (SEC)"));
    c.Emit(Lead(3).Text("-----*").Repeat('-', 70));
  } else {
    c.Emit(Lead(8).Text("*  L    R"));
    c.Emit(Lead(3).Text("LINK * ").Text(units).Blanks(1).Text(units));
    c.Emit(Lead(3).Text("-----*----------"));
  }
  for (int j = 0; j < job.NLINK; ++j) {
    const Link& link = job.links[j];
    Line row = Lead(1);
    // With no decimals the point is still printed and takes a column, so a width of 30 shows as
    // "30." and 999 is the largest that fits.
    LinkMark(row, job, j, 3, 4).Text(".  * ").R(link.MIXWB, 4, 0).Blanks(1).R(link.MIXWA, 4, 0);
    if (signals) {
      row.Blanks(1);
      if (link.TYPE == kIntersection && link.intersection >= 0 && link.intersection < static_cast<int>(c.run.queue.size())) {
        const IntersectionRunData& d = c.run.intersection[link.intersection];
        // The first four values belong to the link itself; the rest, from NCYC on, are read from
        // the record of this run.
        row.IRounded(link.STPL, 4).Blanks(2).R(link.DCLT, 3, 0).Blanks(3).R(link.ACCT, 3, 0).Blanks(3)
            .R(link.SPD, 3, 0).Blanks(2).I(d.NCYC, 4).Blanks(2).I(d.NDLA, 3).Blanks(1).IRounded(d.VPHO, 5)
            .Blanks(2).R(d.EFI, 5, 2).Blanks(3).R(d.IDT1, 4, 0).Blanks(2).R(d.IDT2, 4, 0);
      }
    }
    c.Emit(row);
  }
  c.Empty();
  c.Empty();
}

}  // namespace kestrel::report
