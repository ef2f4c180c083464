/*
 * Turns a job into the text deck the model reads and saves it under a path. WriteFile has
 * JobFileBytes build the whole deck first, then hands the finished bytes to the platform in one
 * call. JobFileBytes appends to a DeckText in the order of the deck: header lines, receptors,
 * links, then the runs. On the way it sets fixed flags in the job itself, which is why both
 * functions take it non-const.
 */
#include "editor/jobfile/job_writer.h"

#include <string>

#include "editor/jobfile/number_text.h"

namespace zph {
namespace {

// Each call returns the object, so a deck line reads as one chain. Real and Int leave a separating
// blank behind them; LastReal, Digit and Raw add none.
class DeckText {
 public:
  // One-decimal value followed by a blank.
  DeckText& Real(float v) { return Raw(OneDecimalText(v)).Raw(" "); }
  DeckText& LastReal(float v) { return Raw(OneDecimalText(v)); }
  DeckText& Int(int v) { return Raw(std::to_string(v)).Raw(" "); }
  DeckText& Digit(int v) { return Raw(std::to_string(v)); }
  DeckText& Raw(const std::string& s) {
    bytes_.append(s.data(), static_cast<qsizetype>(s.size()));
    return *this;
  }
  DeckText& EndLine() {
    bytes_.append("\r\n");
    return *this;
  }
  QByteArray bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// The feet factor is written with all its digits: one decimal would turn it
// into 0.3, and the model tells metres from feet by this value.
void Scale(DeckText& out, float scale) {
  if (scale == 0.3048f) {
    out.Raw("0.3048 ");
  } else {
    out.Real(scale);
  }
}

}  // namespace

QByteArray JobFileBytes(JobModel& job) {
  DeckText out;
  out.Raw(job.JOB.str()).EndLine();
  job.PTYP = 1;
  out.Digit(job.PTYP).Raw(job.POLLUTANT.str()).EndLine();

  // The counts are those of the records that follow, so the deck always
  // agrees with itself.
  int receptors = 0, links = 0;
  for (int r = 1; r <= kReceptorSlots; ++r) receptors += job.Receptor(r).InUse;
  for (int l = 1; l <= kLinkSlots; ++l) links += job.Link(l).InUse;

  job.LNAMEF = job.RNAMEF = 1;
  out.Real(job.Z0).Real(job.MOLWT).Real(job.VS).Real(job.VD).Int(receptors).Int(links);
  Scale(out, job.SCALE);
  out.Int(job.LNAMEF).Int(job.RNAMEF).LastReal(job.ALT).EndLine();

  // Names and coordinates are two separate lists matched by position, so both loops must walk the
  // slots in the same order. With slots 1 and 3 in use, slot 3 becomes the second record of each
  // list.
  for (int r = 1; r <= kReceptorSlots; ++r)
    if (job.Receptor(r).InUse) out.Raw(job.Receptor(r).RNAME.str()).EndLine();
  for (int r = 1; r <= kReceptorSlots; ++r) {
    const ReceptorRecord& rec = job.Receptor(r);
    if (rec.InUse) out.Real(rec.XR).Real(rec.YR).LastReal(rec.ZR).EndLine();
  }
  for (int l = 1; l <= kLinkSlots; ++l)
    if (job.Link(l).InUse) out.Raw(job.Link(l).LNAME.str()).EndLine();
  for (int l = 1; l <= kLinkSlots; ++l) {
    LinkRecord& link = job.Link(l);
    if (!link.InUse) continue;
    // Both ends are written for each link, so no record may claim to continue the one before it.
    link.LCONT = 0;
    out.Int(link.TYPE).Real(link.XL1).Real(link.YL1).Real(link.XL2).Real(link.YL2);
    out.Real(link.HL).Real(link.WL).Real(link.MIXWA).Real(link.MIXWB).Digit(link.LCONT).EndLine();
  }

  for (int h = 1; h <= job.NRUNS && h <= kRunSlots; ++h) {
    RunRecord& run = job.RunSlot(h);
    run.NEWVPH = 1;
    run.NEWEF = 1;
    run.NEWINT = 0;
    run.NEWMET = 1;
    // Five flags without blanks, directly followed by the name: RTYP 1 gives "11101" and then
    // RUNNAME.
    out.Digit(run.RTYP).Digit(run.NEWVPH).Digit(run.NEWEF).Digit(run.NEWINT).Digit(run.NEWMET);
    out.Raw(run.RUNNAME.str()).EndLine();
    // Link slots count from 1 but the run's arrays from 0, hence l - 1. Skipping unused slots
    // keeps the values in step with the link records above.
    for (int l = 1; l <= kLinkSlots; ++l)
      if (job.Link(l).InUse) out.Real(run.VPHL[l - 1]);
    out.EndLine();
    for (int l = 1; l <= kLinkSlots; ++l)
      if (job.Link(l).InUse) out.Real(run.EFL[l - 1]);
    out.EndLine();
    out.Real(run.BRG).Real(run.U).Int(run.CLAS).Real(run.MIXH).Real(run.SIGTH).Real(run.AMB);
    out.LastReal(run.TEMP).EndLine();
  }
  return out.bytes();
}

bool WriteFile(const QString& path, JobModel& job, Platform& platform) {
  const QByteArray bytes = JobFileBytes(job);
  FileError error;
  if (!platform.WriteTextFile(path, bytes, &error)) {
    platform.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
    return false;
  }
  job.blnDataChanged = false;
  return true;
}

}  // namespace zph
