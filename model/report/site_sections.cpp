// Section I, the site variables: the run's meteorology and the job's site
// values (standard and worst case), or the site values alone for a run
// group, whose meteorology has a table of its own.
#include "model/report/report_context.h"

namespace kestrel::report {

namespace {

// The view points at the caller's character and copies nothing, so that character must outlive the
// view; SiteVariables keeps it in a local for this.
std::string_view Letter(const char& c) { return {&c, 1}; }

}  // namespace

// Emits 9 records, or 13 when PTYP is 2, matching the 4 lines ChooseLayout adds. A change in the
// number of records must be made there as well.
void SiteVariables(Context& c) {
  const Job& job = c.job;
  const Run& run = c.run;
  const bool worst = IsWorstCase(c.state);
  const bool nox = job.PTYP == 2;
  const char letter = ClassLetter(run.CLAS);

  c.Emit(Lead(4).Text("I.  SITE VARIABLES"));
  c.Empty();
  c.Emit(Lead(7).Text("    U= ").R(run.U, 5, 1).Text(" M/S             Z0= ").R(job.Z0, 4, 0).Text(" CM        ")
             .Text("    ALT= ").R(job.ALT, 6, 0).Blanks(1).Text(job.UNITS.view()));
  Line brg = Lead(7);
  // A worst-case run has no single bearing to show, as each receptor has its own; those are
  // printed in the result tables.
  if (worst)
    brg.Text("  BRG= WORST CASE            VD= ");
  else
    brg.Text("  BRG= ").R(run.BRG, 5, 1).Text(" DEGREES         VD= ");
  brg.R(job.VD, 4, 1).Text(nox ? " CM/S      " : " CM/S");
  c.Emit(brg);
  c.Emit(Lead(7).Text(" CLAS= ").I(run.CLAS, 5).Text(" (").Text(Letter(letter)).Text(")             VS= ")
             .R(job.VS, 4, 1).Text(nox && !worst ? " CM/S " : " CM/S"));
  // Only this form prints AMB. The other moves TEMP up into its place, so both use two records
  // here before the NOX lines begin.
  if (!nox) {
    c.Emit(Lead(7).Text(" MIXH= ").R(run.MIXH, 5, 0).Text(" M              AMB= ").R(run.AMB, 4, 1).Text(" PPM"));
    c.Emit(Lead(7).Text("SIGTH= ").R(run.SIGTH, 5, 0).Text(" DEGREES       TEMP= ").R(run.TEMP, 4, 1)
               .Text(" DEGREE (C)"));
  } else {
    c.Emit(Lead(7).Text(" MIXH= ").R(run.MIXH, 5, 0).Text(" M             TEMP= ").R(run.TEMP, 4, 1)
               .Text(" DEGREE (C)"));
    c.Emit(Lead(7).Text("SIGTH= ").R(run.SIGTH, 5, 0).Text(" DEGREES"));
    c.Empty();
    c.Emit(Lead(7).Text("NOX VARIABLES"));
    c.Empty();
    c.Emit(Lead(7).Text("  NO2= ").R(run.NO2, 4, 2).Text(" PPM      NO= ").R(run.NO, 4, 2).Text(" PPM     O3= ")
               .R(run.O3, 4, 2).Text(" PPM        KR= ").R(run.KR, 5, 3).Text(" 1/SEC"));
  }
  c.Empty();
  c.Empty();
}

// Reads nothing from the run, since a group has many; its 6 records are the first fixed count of
// layouts 4 and 5.
void SiteVariablesMultiRun(Context& c) {
  const Job& job = c.job;
  c.Emit(Lead(4).Text("I.  SITE VARIABLES"));
  c.Empty();
  c.Emit(Lead(7).Text("  VD= ").R(job.VD, 4, 1).Text(" CM/S             Z0= ").R(job.Z0, 4, 0).Text(" CM        ")
             .Text("    ALT= ").R(job.ALT, 6, 0).Blanks(1).Text(job.UNITS.view()));
  c.Emit(Lead(7).Text("  VS= ").R(job.VS, 4, 1).Text(" CM/S"));
  c.Empty();
  c.Empty();
}

}  // namespace kestrel::report
