/*
 * Walks a job's general values, links, receptors and runs, and turns each checked number that is
 * too wide for its report field into one line of text. ValuesTooWide reads the run type and
 * pollutant first, because they decide which fields are checked and how wide some of them are. It
 * then hands the values to one Checker, which asks RenderedWidth for the places needed and keeps a
 * line only when the field has fewer. Intersection links may also pass through CheckSignals, which
 * adds to the same Checker, so the lines keep the order of the walk.
 */
#include "editor/checks/report_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/jobfile/typed_numbers.h"
#include "editor/tables/activity_fields.h"

namespace zph {

namespace {

// A field of the report: its width and decimals (-1 for a whole number).
struct Field {
  int width;
  int decimals;
};

// The value as the grids show it: 1e30 as 1E+30, not 1.00000002e+30.
QString ValueText(double value) { return QString::fromStdString(DisplayText(static_cast<float>(value))); }

// Gathers the lines of one pass. A value that fits leaves no trace, so an empty list means that
// all the values checked will print.
struct Checker {
  QStringList lines;
  // `shown`: the value's text as the user sees it, when known.
  void Check(const QString& what, double value, Field f, const QString& shown = QString()) {
    // The width is measured on the number, never on `shown`: 1e30 is four characters as typed, but
    // as a whole number it needs 31 places.
    const int needed = RenderedWidth(value, f.decimals);
    if (needed <= f.width) return;
    lines << QStringLiteral("%1 = %2 (%3 places, the report has %4)")
                 .arg(what, shown.trimmed().isEmpty() ? ValueText(value) : shown.trimmed())
                 .arg(needed)
                 .arg(f.width);
  }
};

// The names the user gave, as the report prints them.
QString LinkName(const JobModel& job, int l) { return QString::fromLatin1(job.Link(l).LNAME.str()).trimmed(); }
QString ReceptorName(const JobModel& job, int r) {
  return QString::fromLatin1(job.Receptor(r).RNAME.str()).trimmed();
}
QString RunName(const JobModel& job, int h) { return QString::fromLatin1(job.RunSlot(h).RUNNAME.str()).trimmed(); }

// An intersection approach's geometry and its signal values of every run.
// A run group's report has no columns for them; the other reports print
// them beside the canyon/bluff widths.
void CheckSignals(Checker& c, const JobModel& job, int l, const QString& name) {
  const LinkRecord& link = job.Link(l);
  c.Check(name + QStringLiteral(", Stop Line Distance"), link.STPL, {4, -1});
  c.Check(name + QStringLiteral(", Deceleration Time"), link.DCLT, {3, 0});
  c.Check(name + QStringLiteral(", Acceleration Time"), link.ACCT, {3, 0});
  c.Check(name + QStringLiteral(", Approach Speed"), link.SPD, {3, 0});
  // With no run in use, slot 1 is still checked.
  const int runs = std::max(job.RunsInUse(), 1);
  for (int h = 1; h <= runs; ++h) {
    const IntersectionRun& d = job.RunSlot(h).INT[l - 1];
    const QString hour = runs > 1 ? QStringLiteral(" ") + RunName(job, h) : QString();
    c.Check(name + QStringLiteral(", Vehicles per Cycle") + hour, d.NCYC, {4, -1});
    c.Check(name + QStringLiteral(", Vehicles Queued") + hour, d.NDLA, {3, -1});
    c.Check(name + QStringLiteral(", Volume Past Stop Line") + hour, d.VPHO, {5, -1});
    c.Check(name + QStringLiteral(", Idle Emission Factor") + hour, d.EFI, {5, 2});
    c.Check(name + QStringLiteral(", Idle Time at Stop Line") + hour, d.IDT1, {4, 0});
    c.Check(name + QStringLiteral(", Idle Time at Queue End") + hour, d.IDT2, {4, 0});
  }
}

}  // namespace

// Rounds first and counts afterwards, because rounding can add a digit: 999.96 with one decimal
// becomes 1000.0, so four digits, the point and one decimal make 6 places, not 5.
int RenderedWidth(double value, int decimals) {
  const int d = std::max(decimals, 0);
  const double scale = std::pow(10.0, d);
  const double rounded = std::round(std::fabs(value) * scale) / scale;  // halves away from zero
  // The sign is judged after rounding: -0.04 with one decimal rounds to zero and prints as .0,
  // which takes 2 places.
  const bool negative = value < 0 && rounded != 0;
  const double whole = std::floor(rounded);
  // The logarithm gives the digits before the point: for 123456 it is about 5.09, so 5 + 1 = 6.
  // Below 1 it cannot be used, so a whole number takes one digit there and a real takes none.
  int digits = whole >= 1 ? int(std::floor(std::log10(whole))) + 1 : (decimals < 0 ? 1 : 0);
  if (decimals == 0 && whole < 1) digits = 1;  // "0." for a value below one half
  // The point counts even with no decimals, so a {3, 0} field holds "99." but not "100.", which
  // needs 4 places.
  const int point = decimals >= 0 ? 1 + d : 0;
  return (negative ? 1 : 0) + digits + point;
}

QStringList ValuesTooWide(const JobModel& job, const CellText& activity) {
  Checker c;
  const int rtyp = job.RunSlot(1).RTYP;
  const bool multi = rtyp == 2 || rtyp == 4;
  const bool worst = rtyp == 3 || rtyp == 4;
  const bool nitrogen = job.PTYP == 2;

  c.Check(QStringLiteral("Altitude"), job.ALT, {6, 0});
  c.Check(QStringLiteral("Roughness Z0"), job.Z0, {4, 0});
  // The model sets the settling velocity of every pollutant but particulate
  // matter to zero, so only a particulate job prints the value typed.
  if (job.PTYP == kParticulate) c.Check(QStringLiteral("Settling Velocity"), job.VS, {4, 1});
  c.Check(QStringLiteral("Deposition Velocity"), job.VD, {4, 1});
  for (int l = 1; l <= job.LinkSlots(); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!link.InUse) continue;
    const QString name = LinkName(job, l);
    const std::pair<const char*, float> ends[] = {
        {"X1", link.XL1}, {"Y1", link.YL1}, {"X2", link.XL2}, {"Y2", link.YL2}};
    // A minus sign uses one of the five places: 99999 and -9999 fit, -10000 does not.
    for (const auto& [what, v] : ends) c.Check(name + QStringLiteral(", ") + what, v, {5, -1});
    const Field size = multi ? Field{4, 1} : Field{5, 1};
    c.Check(name + QStringLiteral(", Link Height"), link.HL, size);
    c.Check(name + QStringLiteral(", Mixing Zone Width"), link.WL, size);
    c.Check(name + QStringLiteral(", Canyon/Bluff Mix Left"), link.MIXWA, {4, 0});
    c.Check(name + QStringLiteral(", Canyon/Bluff Mix Right"), link.MIXWB, {4, 0});
    if (link.TYPE == kIntersectionLink && !multi) CheckSignals(c, job, l, name);
    for (int h = 1; h <= std::max(job.RunsInUse(), 1); ++h) {
      const RunRecord& run = job.RunSlot(h);
      const QString hour = multi ? QStringLiteral(" ") + RunName(job, h) : QString();
      // Without `activity` this gives an empty string, and Check falls back on the number's own
      // text.
      const auto shown = [&](int f) { return activity ? activity(l, activity::Col(h, f)) : QString(); };
      c.Check(name + QStringLiteral(", Traffic Volume") + hour, run.VPHL[l - 1], {5, -1}, shown(activity::kTraffic));
      // `multi` narrows the field and nitrogen changes its decimals: {4, 2} holds 9.99, while
      // 9.996 is already named because it rounds to 10.00.
      const Field ef = multi ? Field{4, nitrogen ? 2 : 0} : Field{5, nitrogen ? 2 : 1};
      c.Check(name + QStringLiteral(", Emission Factor") + hour, run.EFL[l - 1], ef,
              shown(activity::FieldOf(&RunRecord::EFL)));
    }
  }
  for (int r = 1; r <= job.ReceptorSlots(); ++r) {
    const ReceptorRecord& rec = job.Receptor(r);
    if (!rec.InUse) continue;
    const QString name = ReceptorName(job, r);
    c.Check(name + QStringLiteral(", X"), rec.XR, {6, -1});
    c.Check(name + QStringLiteral(", Y"), rec.YR, {6, -1});
    c.Check(name + QStringLiteral(", Z"), rec.ZR, (multi || worst) ? Field{6, 1} : Field{5, 1});
  }
  for (int h = 1; h <= std::max(job.RunsInUse(), 1); ++h) {
    const RunRecord& run = job.RunSlot(h);
    const QString name = RunName(job, h);
    c.Check(name + QStringLiteral(", Wind Speed"), run.U, multi ? Field{4, 1} : Field{5, 1});
    if (!worst) c.Check(name + QStringLiteral(", Wind Direction"), run.BRG, multi ? Field{4, 0} : Field{5, 1});
    c.Check(name + QStringLiteral(", Wind Direction Std. Dev."), run.SIGTH, multi ? Field{6, 2} : Field{5, 0});
    c.Check(name + QStringLiteral(", Mixing Height"), run.MIXH, {5, 0});
    c.Check(name + QStringLiteral(", Ambient Temperature"), run.TEMP, {4, 1});
    if (!nitrogen) {
      c.Check(name + QStringLiteral(", Ambient Concentration"), run.AMB, {4, 1});
      // Only nitrogen jobs go on to the gas fields below; the others have the single ambient
      // concentration.
      continue;
    }
    c.Check(name + QStringLiteral(", Ozone O3"), run.O3, {4, 2});
    c.Check(name + QStringLiteral(", Nitric Oxide NO"), run.NO, {4, 2});
    c.Check(name + QStringLiteral(", Nitrogen Dioxide NO2"), run.NO2, {4, 2});
    c.Check(name + QStringLiteral(", Photolysis Rate KR"), run.KR, {5, 3});
  }
  return c.lines;
}

}  // namespace zph
