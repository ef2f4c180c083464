/*
 * Builds the whole deck in memory and hands it to the platform in one write. Writer first lists
 * the slots in use, and the site counts, names, geometry and per-link values all walk those lists,
 * so they agree in number and order even when the job has gaps. Continuation marks and record
 * flags are settled while writing and stored back in the job, which is why it is taken by
 * non-const reference. Sections must come in the order the reader expects, since nothing in the
 * deck labels them.
 */
#include "editor/jobfile/job_file_writer.h"

#include <string>
#include <vector>

#include "editor/jobfile/deck_numbers.h"

namespace zph {
namespace {

// Collects the deck's bytes. Each call returns the object, so one record reads as one chain closed
// by EndLine.
class DeckText {
 public:
  // A value followed by a blank.
  DeckText& Real(float v) { return Raw(FreeRealText(v)).Raw(" "); }
  DeckText& LastReal(float v) { return Raw(FreeRealText(v)); }
  DeckText& SiteReal(float v) { return Raw(SiteRealText(v)).Raw(" "); }
  DeckText& Int(int v) { return Raw(std::to_string(v)).Raw(" "); }
  // No blank follows, as the fixed-column codes need; a value above 9 would take two columns and
  // shift what comes after it.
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

// The feet factor is written with all its digits, as the jobs of every
// version have it: the model tells metres from feet by this value.
void Scale(DeckText& out, float scale) {
  // The exact comparison holds because the reader stores feet as this same literal, so a deck that
  // said 0.3 is written with 0.3048.
  if (scale == 0.3048f) {
    out.Raw("0.3048 ");
  } else {
    out.SiteReal(scale);
  }
}

bool SameEnd(float x1, float y1, float x2, float y2) { return x1 == x2 && y1 == y2; }

class Writer {
 public:
  // The lists hold slot numbers counted from 1. With slots 1 and 3 in use, the deck gets two
  // links, and slot 3 becomes its second.
  explicit Writer(JobModel& job) : job_(job) {
    for (int l = 1; l <= job_.LinkSlots(); ++l)
      if (job_.Link(l).InUse) links_.push_back(l);
    for (int r = 1; r <= job_.ReceptorSlots(); ++r)
      if (job_.Receptor(r).InUse) receptors_.push_back(r);
  }

  QByteArray Write() {
    out_.Raw(job_.JOB.str()).EndLine();
    out_.Digit(job_.PTYP).Raw(job_.POLLUTANT.str()).EndLine();
    WriteSite();
    WriteReceptors();
    WriteLinks();
    WriteRuns();
    return out_.bytes();
  }

 private:
  bool HasIntersection() const {
    for (int l : links_)
      if (job_.Link(l).TYPE == kIntersectionLink) return true;
    return false;
  }

  void WriteSite() {
    // The counts are those of the records that follow, so the deck always
    // agrees with itself.
    out_.SiteReal(job_.Z0).SiteReal(job_.MOLWT).SiteReal(job_.VS).SiteReal(job_.VD);
    out_.Int(int(receptors_.size())).Int(int(links_.size()));
    Scale(out_, job_.SCALE);
    out_.Int(job_.LNAMEF).Int(job_.RNAMEF);
    out_.Raw(SiteRealText(job_.ALT)).EndLine();
  }

  void WriteReceptors() {
    if (job_.RNAMEF != 0)
      for (int r : receptors_) out_.Raw(job_.Receptor(r).RNAME.str()).EndLine();
    for (int r : receptors_) {
      const ReceptorRecord& rec = job_.Receptor(r);
      out_.Real(rec.XR).Real(rec.YR).LastReal(rec.ZR).EndLine();
    }
  }

  void WriteLinks() {
    if (job_.LNAMEF != 0)
      for (int l : links_) out_.Raw(job_.Link(l).LNAME.str()).EndLine();
    // True when the record just written announced that the next one leaves out its end 1.
    bool chained = false;
    for (std::size_t i = 0; i < links_.size(); ++i) {
      LinkRecord& link = job_.Link(links_[i]);
      // A link continues into the next only where the next starts at its end.
      if (link.LCONT == 1 && i + 1 < links_.size()) {
        const LinkRecord& next = job_.Link(links_[i + 1]);
        // Reading a chained record copies end 2 of the link before, so a mismatch would move the
        // next link. If this one ends at (100, 0) and the next starts at (100, 5), LCONT becomes 0
        // and the next is written in full. This must be settled before the record goes out, as
        // LCONT is its last value.
        if (!SameEnd(link.XL2, link.YL2, next.XL1, next.YL1)) link.LCONT = 0;
      }
      out_.Int(link.TYPE);
      if (!chained) out_.Real(link.XL1).Real(link.YL1);
      out_.Real(link.XL2).Real(link.YL2).Real(link.HL).Real(link.WL).Real(link.MIXWA).Real(link.MIXWB);
      out_.Digit(link.LCONT).EndLine();
      if (link.TYPE == kIntersectionLink)
        out_.Real(link.STPL).Real(link.DCLT).Real(link.ACCT).LastReal(link.SPD).EndLine();
      chained = link.LCONT == 1;
    }
  }

  // Serves for traffic volumes and emission factors alike. Values in unused slots are ignored
  // because they are not written.
  bool SameTraffic(const PerLink<float>& a, const PerLink<float>& b) const {
    for (int l : links_)
      if (a[l - 1] != b[l - 1]) return false;
    return true;
  }

  bool SameIntersections(const RunRecord& a, const RunRecord& b) const {
    for (int l : links_)
      if (job_.Link(l).TYPE == kIntersectionLink && !(a.INT[l - 1] == b.INT[l - 1])) return false;
    return true;
  }

  bool SameMeteorology(const RunRecord& a, const RunRecord& b) const {
    // Only values that go into the record for this pollutant are compared, so a difference in O3
    // alone does not call for a record in a job of another pollutant.
    const bool same = a.BRG == b.BRG && a.U == b.U && a.CLAS == b.CLAS && a.MIXH == b.MIXH &&
                      a.SIGTH == b.SIGTH && a.TEMP == b.TEMP;
    if (job_.PTYP == kNitrogenDioxide) return same && a.O3 == b.O3 && a.NO == b.NO && a.NO2 == b.NO2 && a.KR == b.KR;
    return same && a.AMB == b.AMB;
  }

  // The flag a record is written with: as held when the run supplies it,
  // 1 when its values are not those in force, else 0.
  static std::int16_t Supplies(std::int16_t held, bool first, bool same) {
    // A flag already set is kept even when the values repeat. With flag 0, a run whose BRG goes
    // from 90 to 180 gets 1, and one that repeats everything gets 0. The first run has nothing to
    // inherit and gets 1.
    if (held != 0) return held;
    return first || !same ? 1 : 0;
  }

  void WriteRuns() {
    const bool intersections = HasIntersection();
    const int runs = job_.RunsInUse();
    for (int h = 1; h <= runs; ++h) {
      RunRecord& run = job_.RunSlot(h);
      // Comparing with the slot before is enough, because each run slot holds the full values in
      // force for it, not just those it supplied.
      const RunRecord* before = h > 1 ? &job_.RunSlot(h - 1) : nullptr;
      // before is null for the first run, and the && keeps it from being dereferenced.
      run.NEWVPH = Supplies(run.NEWVPH, !before, before && SameTraffic(run.VPHL, before->VPHL));
      run.NEWEF = Supplies(run.NEWEF, !before, before && SameTraffic(run.EFL, before->EFL));
      // Without intersection links even a held flag is cleared, as no records would follow to
      // match it.
      run.NEWINT = intersections ? Supplies(run.NEWINT, !before, before && SameIntersections(run, *before)) : 0;
      run.NEWMET = Supplies(run.NEWMET, !before, before && SameMeteorology(run, *before));
      out_.Digit(run.RTYP).Digit(run.NEWVPH).Digit(run.NEWEF).Digit(run.NEWINT).Digit(run.NEWMET);
      out_.Raw(run.RUNNAME.str()).EndLine();
      if (run.NEWVPH != 0) PerLinkValues(run.VPHL);
      if (run.NEWEF != 0) PerLinkValues(run.EFL);
      if (run.NEWINT != 0)
        for (int l : links_)
          if (job_.Link(l).TYPE == kIntersectionLink) {
            const IntersectionRun& d = run.INT[l - 1];
            out_.Int(d.NCYC).Int(d.NDLA).Real(d.VPHO).Real(d.EFI).Real(d.IDT1).LastReal(d.IDT2).EndLine();
          }
      if (run.NEWMET != 0) Meteorology(run);
    }
  }

  // With no links this writes just an empty line, which the reader's ReadPerLink expects for a job
  // without links.
  void PerLinkValues(const PerLink<float>& values) {
    for (int l : links_) out_.Real(values[l - 1]);
    out_.EndLine();
  }

  // The order of values must match ReadMeteorology, including the place of TEMP, which differs
  // between the two layouts.
  void Meteorology(const RunRecord& run) {
    out_.Real(run.BRG).Real(run.U).Int(run.CLAS).Real(run.MIXH).Real(run.SIGTH);
    if (job_.PTYP == kNitrogenDioxide)
      out_.Real(run.TEMP).Real(run.O3).Real(run.NO).Real(run.NO2).LastReal(run.KR);
    else
      out_.Real(run.AMB).LastReal(run.TEMP);
    out_.EndLine();
  }

  JobModel& job_;
  DeckText out_;
  std::vector<int> links_, receptors_;
};

}  // namespace

QByteArray JobFileBytes(JobModel& job) { return Writer(job).Write(); }

bool WriteFile(const QString& path, JobModel& job, Platform& platform) {
  // This settles the flags and LCONT in the job before the write is tried, so they stay updated
  // even when it fails.
  const QByteArray bytes = JobFileBytes(job);
  FileError error;
  if (!platform.WriteTextFile(path, bytes, &error)) {
    platform.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
    return false;
  }
  // Reached only after a successful write, so a failed save still counts as unsaved.
  job.unsavedChanges = false;
  return true;
}

}  // namespace zph
