/*
 * Turns deck text into a JobModel in one forward pass. ReadFile joins the platform's lines into a
 * byte stream, and Reader consumes it strictly in deck order, because earlier records shape later
 * ones: the site line's counts and name flags say how many receptor and link records follow, link
 * types say where intersection records stand, and the pollutant code picks the meteorology layout.
 * A bad record leaves by InputError and a declined question by Cancelled. ReadFile catches both
 * and turns them into a ReadOutcome.
 */
#include "editor/jobfile/job_file_reader.h"

#include <sstream>
#include <string>

#include "model/deck/deck_reader.h"
#include "model/deck/site_line.h"

namespace zph {
namespace {

using kestrel::DeckReader;
using kestrel::InputError;
using kestrel::Item;
using kestrel::RecordKind;

// Thrown when the user declines to go on; a type of its own, so that ReadFile can end without an
// error box.
struct Cancelled {};

// The site line's column arithmetic may give a float slightly off the compiler's 0.3048f. The
// reference texts therefore go through the same decoder, where a lone number arrives in Z0, and
// are compared exactly; the plain literals are accepted as well.
bool IsFeetText(float scale) {
  for (const char* text : {"0.3048", "0.3"})
    if (scale == kestrel::ParseSiteLine(text).values.Z0) return true;
  return scale == 0.3048f || scale == 0.3f;
}

std::int16_t Short(int v) { return static_cast<std::int16_t>(v); }

// Integers of the deck are held as 16-bit values; a value beyond them is
// refused where it was read.
std::int16_t ShortAt(DeckReader& deck, RecordKind kind, int index, int v) {
  // index counts the values of the record just read from 0, so the message can quote the text and
  // line of the very value that does not fit.
  if (v < -32768 || v > 32767)
    deck.FailAt(deck.ValueLine(index), kind,
                "\"" + std::string(deck.ValueText(index)) + "\" IS OUT OF RANGE.");
  return Short(v);
}

// Fills job_ record by record while deck_ keeps the position in the text. An exception can leave
// job_ half filled, so it must be given a job that may be thrown away.
class Reader {
 public:
  Reader(std::istream& in, JobModel& job, Platform& platform)
      : deck_(in), job_(job), platform_(platform) {}

  void Read() {
    deck_.ReadRecord(RecordKind::kJobTitle);
    job_.JOB.Set(deck_.Columns(1, 40));
    deck_.ReadRecord(RecordKind::kPollutant);
    job_.PTYP = Short(deck_.Digit(1));
    job_.POLLUTANT.Set(deck_.Columns(2, 30));
    ReadSite();
    ReadReceptors();
    ReadLinks();
    ReadRuns();
  }

 private:
  void ReadSite() {
    deck_.ReadRecord(RecordKind::kSiteLine);
    const kestrel::SiteLineResult site = kestrel::ParseSiteLine(deck_.line());
    // badColumn counts from 1 and 0 means none, hence the -1 when the character is quoted. Both
    // checks come before any of the decoded values is used.
    if (site.badColumn != 0)
      deck_.Fail(RecordKind::kSiteLine, "\"" + std::string(1, deck_.line()[site.badColumn - 1]) +
                                            "\" IN COLUMN " + std::to_string(site.badColumn) +
                                            " IS NOT PART OF A NUMBER.");
    if (site.badField != 0)
      deck_.Fail(RecordKind::kSiteLine, "VALUE " + std::to_string(site.badField) + " IS OUT OF RANGE.");
    const kestrel::SiteLine& s = site.values;
    // A job beyond the classic counts is a large job, up to the model's
    // large-job limits.
    if (s.NRECP > kClassicLimits.receptors || s.NLINK > kClassicLimits.links) job_.SetLarge(true);
    // The limits are checked before the counts are narrowed to 16 bits below and before they drive
    // the loops over receptor and link slots.
    if (s.NRECP > kLargeLimits.receptors)
      deck_.Fail(RecordKind::kSiteLine, "NRECP= " + std::to_string(s.NRECP) + " MUST BE AT MOST " +
                                            std::to_string(kLargeLimits.receptors) + ".");
    if (s.NLINK > kLargeLimits.links)
      deck_.Fail(RecordKind::kSiteLine, "NLINK= " + std::to_string(s.NLINK) + " MUST BE AT MOST " +
                                            std::to_string(kLargeLimits.links) + ".");
    if (s.LNAMEF > 32767 || s.RNAMEF > 32767)
      deck_.Fail(RecordKind::kSiteLine, "A NAME FLAG IS OUT OF RANGE.");
    job_.Z0 = s.Z0;
    job_.MOLWT = s.MOLWT;
    job_.VS = s.VS;
    job_.VD = s.VD;
    job_.NRECP = Short(s.NRECP);
    job_.NLINK = Short(s.NLINK);
    // The feet factor, written 0.3048 (or 0.3 by the oldest jobs), is held
    // as the float 0.3048 that the writer turns back into the same text.
    job_.SCALE = s.SCALE;
    if (IsFeetText(s.SCALE)) job_.SCALE = 0.3048f;
    // Exact comparison works here because the feet forms were just replaced by the literal
    // 0.3048f. Any other factor, such as 0.9144, is kept as read if the user answers OK.
    if (job_.SCALE != 1.0f && job_.SCALE != 0.3048f) {
      const QString text = QStringLiteral(
          "Sorry, this program is only designed to handle units of meters and feet\r\n"
          "Continue reading this file?");
      if (platform_.MsgBox(text, QString::fromLatin1(kProgramTitle), MsgButtons::OKCancel) !=
          MsgResult::OK)
        throw Cancelled{};
    }
    job_.LNAMEF = Short(s.LNAMEF);
    job_.RNAMEF = Short(s.RNAMEF);
    job_.ALT = s.ALT;
  }

  void ReadReceptors() {
    // The names form a block of their own ahead of all positions, so two loops are needed; the
    // links are laid out the same way.
    if (job_.RNAMEF != 0)
      for (int r = 1; r <= job_.NRECP; ++r) {
        deck_.ReadRecord(RecordKind::kReceptorName);
        job_.Receptor(r).RNAME.Set(deck_.Columns(1, 8));
      }
    for (int r = 1; r <= job_.NRECP; ++r) {
      ReceptorRecord& rec = job_.Receptor(r);
      deck_.ReadFree(RecordKind::kReceptorPosition, {rec.XR, rec.YR, rec.ZR});
      // The writer collects records by this mark, not by NRECP; without it the receptor would be
      // missing from the next save.
      rec.InUse = true;
    }
  }

  void ReadLinks() {
    if (job_.LNAMEF != 0)
      for (int l = 1; l <= job_.NLINK; ++l) {
        deck_.ReadRecord(RecordKind::kLinkName);
        job_.Link(l).LNAME.Set(deck_.Columns(1, 12));
      }
    for (int l = 1; l <= job_.NLINK; ++l) {
      LinkRecord& link = job_.Link(l);
      int type = 0, lcont = 0;
      // A chained record leaves out end 1: it starts where the last one ended.
      if (l > 1 && job_.Link(l - 1).LCONT == 1) {
        // Eight values instead of ten, which puts lcont at index 7 here and at index 9 in the full
        // form.
        deck_.ReadFree(RecordKind::kLinkRecord,
                       {type, link.XL2, link.YL2, link.HL, link.WL, link.MIXWA, link.MIXWB, lcont});
        // End 1 is filled in from the link before, so the job holds complete coordinates for each
        // link. If link 1 ends at (100, 50), a chained link 2 starts at (100, 50).
        link.XL1 = job_.Link(l - 1).XL2;
        link.YL1 = job_.Link(l - 1).YL2;
        link.LCONT = ShortAt(deck_, RecordKind::kLinkRecord, 7, lcont);
      } else {
        deck_.ReadFree(RecordKind::kLinkRecord, {type, link.XL1, link.YL1, link.XL2, link.YL2,
                                                 link.HL, link.WL, link.MIXWA, link.MIXWB, lcont});
        link.LCONT = ShortAt(deck_, RecordKind::kLinkRecord, 9, lcont);
      }
      link.TYPE = ShortAt(deck_, RecordKind::kLinkRecord, 0, type);
      // The geometry record directly follows its link, so it must be consumed before the next link
      // is read; otherwise its numbers would be taken for that link.
      if (link.TYPE == kIntersectionLink)
        deck_.ReadFree(RecordKind::kIntersectionGeometry, {link.STPL, link.DCLT, link.ACCT, link.SPD});
      link.InUse = true;
    }
  }

  void ReadRuns() {
    // What no record has supplied yet is zero, as in the model.
    RunRecord inForce;
    inForce.U = 0;
    inForce.CLAS = 0;
    inForce.MIXH = 0;
    int runs = 0;
    while (deck_.TryReadRecord(RecordKind::kRunHeader)) {
      // A full run table first makes the job a large one; the deck is refused only when that
      // leaves no free slot.
      if (runs == job_.RunSlots()) job_.SetLarge(true);
      if (runs == job_.RunSlots())
        deck_.Fail(RecordKind::kRunHeader, "MORE THAN " + std::to_string(runs) + " RUNS IN THE DECK.");
      // Starting from the values in force makes each slot complete by itself. The header then
      // replaces the type, the flags and the name, so only data values carry over: a run with
      // NEWMET 0 keeps the wind and mixing values of the run before.
      RunRecord run = inForce;
      ReadHeader(run);
      // The flagged records follow the header in this fixed order, and the writer puts them out in
      // the same one.
      if (run.NEWVPH != 0) ReadPerLink(RecordKind::kTrafficVolumes, run.VPHL);
      if (run.NEWEF != 0) ReadPerLink(RecordKind::kEmissionFactors, run.EFL);
      // One record per intersection link, in link order. Links count from 1 and INT from 0, hence
      // l - 1.
      if (run.NEWINT != 0)
        for (int l = 1; l <= job_.NLINK; ++l)
          if (job_.Link(l).TYPE == kIntersectionLink) ReadIntersectionRun(run.INT[l - 1]);
      if (run.NEWMET != 0) ReadMeteorology(run);
      job_.RunSlot(++runs) = run;
      inForce = run;
    }
    job_.NRUNS = Short(runs);
  }

  // A job without links has its traffic and emission records all the same,
  // as empty lines.
  void ReadPerLink(RecordKind kind, PerLink<float>& values) {
    if (job_.NLINK == 0)
      deck_.ReadRecord(kind);
    else
      deck_.ReadReals(kind, values.Writable(std::size_t(job_.NLINK)), job_.NLINK);
  }

  void ReadHeader(RunRecord& run) {
    const int rtyp = deck_.Digit(1);
    // Types 5 to 8 are refused here, while 9, which closes a run group, passes.
    if (rtyp >= 5 && rtyp <= 8)
      deck_.Fail(RecordKind::kRunHeader, "RTYP= " + std::to_string(rtyp) + " IS NOT A RUN TYPE.");
    run.RTYP = Short(rtyp);
    run.NEWVPH = Short(deck_.Digit(2));
    run.NEWEF = Short(deck_.Digit(3));
    run.NEWINT = Short(deck_.Digit(4));
    run.NEWMET = Short(deck_.Digit(5));
    run.RUNNAME.Set(deck_.Columns(6, 12));
  }

  void ReadIntersectionRun(IntersectionRun& d) {
    int ncyc = 0, ndla = 0;
    deck_.ReadFree(RecordKind::kIntersectionRun, {ncyc, ndla, d.VPHO, d.EFI, d.IDT1, d.IDT2});
    d.NCYC = ShortAt(deck_, RecordKind::kIntersectionRun, 0, ncyc);
    d.NDLA = ShortAt(deck_, RecordKind::kIntersectionRun, 1, ndla);
  }

  void ReadMeteorology(RunRecord& run) {
    int clas = 0;
    // The layouts part after SIGTH: nitrogen dioxide has no AMB and goes on with TEMP, the others
    // give AMB before TEMP.
    if (job_.PTYP == kNitrogenDioxide) {
      deck_.ReadFree(RecordKind::kMeteorology, {run.BRG, run.U, clas, run.MIXH, run.SIGTH, run.TEMP,
                                                run.O3, run.NO, run.NO2, run.KR});
    } else {
      deck_.ReadFree(RecordKind::kMeteorology,
                     {run.BRG, run.U, clas, run.MIXH, run.SIGTH, run.AMB, run.TEMP});
    }
    // The class is the third value in both layouts, so index 2 serves for either.
    run.CLAS = ShortAt(deck_, RecordKind::kMeteorology, 2, clas);
  }

  DeckReader deck_;
  JobModel& job_;
  Platform& platform_;
};

}  // namespace

ReadOutcome ReadFile(const QString& path, JobModel& job, Platform& platform) {
  const TextLines text = platform.ReadTextLines(path);
  if (!text.ok) {
    platform.MsgBox(text.error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
    return ReadOutcome::Failed;
  }
  std::string bytes;
  for (const QString& line : text.lines) {
    // Latin-1 gives one byte per character, so column numbers stay character positions. In UTF-8
    // an accented letter in a name would take two bytes and shift the columns after it.
    bytes += line.toLatin1().toStdString();
    bytes += '\n';
  }
  std::istringstream in(bytes);
  // The deck is read into this separate job, and the caller's is assigned only after Read has
  // returned.
  JobModel read;
  try {
    Reader(in, read, platform).Read();
  } catch (const Cancelled&) {
    // No box here: the user has just answered the question that led to this.
    return ReadOutcome::Cancelled;
  } catch (const InputError& e) {
    platform.MsgBox(QStringLiteral("This file cannot be read: line %1 (%2): %3\r\n"
                                   "The job in the window is unchanged.")
                        .arg(e.line)
                        .arg(QString::fromLatin1(kestrel::RecordKindName(e.kind).data(),
                                                 qsizetype(kestrel::RecordKindName(e.kind).size()))
                                 .toLower())
                        .arg(QString::fromLatin1(e.problem.data(), qsizetype(e.problem.size()))),
                    QStringLiteral("ERROR"), MsgButtons::OK);
    return ReadOutcome::Failed;
  }
  // These two marks are not part of a deck; they are carried over because the assignment below
  // would otherwise overwrite them.
  read.unsavedChanges = job.unsavedChanges;
  read.cancelled = job.cancelled;
  job = read;
  return ReadOutcome::Completed;
}

// For 0 or less the number is left off and only the label remains.
QString AveragingIntervalCaption(int runs) {
  if (runs == 1) return QStringLiteral("Averaging Interval = 1 hour");
  if (runs >= 2) return QStringLiteral("Averaging Interval = %1 hours").arg(runs);
  return QStringLiteral("Averaging Interval = ");
}

}  // namespace zph
