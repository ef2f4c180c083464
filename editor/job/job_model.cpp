/*
 * Fills a job with its defaults, sizes its slot lists and compares two jobs. Reset and SetLarge
 * both end in Resize, which builds missing slots from the default-record helpers. JobHistory uses
 * SameJob to decide whether an action becomes an undo step.
 */
#include "editor/job/job_model.h"

namespace zph {

std::string DefaultReceptorName(int n) {
  // Eight characters: past 99 the short form keeps every name apart.
  return n <= 99 ? "Recpt " + std::to_string(n) : "R" + std::to_string(n);
}

std::string DefaultLinkName(int n) {
  return n <= 26 ? std::string("Link ") + static_cast<char>('A' + n - 1) : "Link " + std::to_string(n);
}

std::string DefaultRunName(int n) { return "Hour " + std::to_string(n); }

namespace {

ReceptorRecord DefaultReceptor(int r, float scale) {
  ReceptorRecord rec;
  rec.RNAME.Set(DefaultReceptorName(r));
  rec.ZR = scale == 1.0f ? 1.8f : 5.9f;
  return rec;
}

LinkRecord DefaultLink(int l) {
  LinkRecord rec;
  rec.LNAME.Set(DefaultLinkName(l));
  return rec;
}

RunRecord DefaultRun(int h) {
  RunRecord rec;
  // Runs 1 to 7 get 3, run 8 gets 9 and runs from 9 on get 1.
  rec.RTYP = h == kGroupRunsOfChoice ? 9 : h < kGroupRunsOfChoice ? 3 : 1;
  rec.RUNNAME.Set(DefaultRunName(h));
  return rec;
}

}  // namespace

void JobModel::Reset() {
  JOB.Set("");
  PTYP = 1;
  POLLUTANT.Set("Carbon Monoxide");
  Z0 = 100.0f;
  MOLWT = 28.0f;
  VS = VD = 0;
  NRECP = NLINK = 0;
  SCALE = 1.0f;
  LNAMEF = RNAMEF = 1;
  ALT = 0;
  NRUNS = 1;
  unsavedChanges = false;
  cancelled = false;
  // Resize adds only missing slots, so old records would survive without the clearing. SCALE is
  // already set because new receptor heights depend on it.
  receptors_.clear();
  links_.clear();
  runs_.clear();
  Resize(Limits());
}

void JobModel::Resize(const JobLimits& limits) {
  for (int r = ReceptorSlots() + 1; r <= limits.receptors; ++r) receptors_.push_back(DefaultReceptor(r, SCALE));
  for (int l = LinkSlots() + 1; l <= limits.links; ++l) links_.push_back(DefaultLink(l));
  for (int h = RunSlots() + 1; h <= limits.runs; ++h) runs_.push_back(DefaultRun(h));
  // No effect after growing; when shrinking, this cuts the highest slots.
  receptors_.resize(std::size_t(limits.receptors));
  links_.resize(std::size_t(limits.links));
  runs_.resize(std::size_t(limits.runs));
}

bool JobModel::SetLarge(bool large) {
  if (large == large_) return true;
  if (!large) {
    for (int r = kClassicLimits.receptors + 1; r <= ReceptorSlots(); ++r)
      if (receptors_[r - 1].InUse) return false;
    for (int l = kClassicLimits.links + 1; l <= LinkSlots(); ++l)
      if (links_[l - 1].InUse) return false;
    if (NRUNS > kClassicLimits.runs) return false;
  }
  // Limits() reads large_, so the flag must change before Resize.
  large_ = large;
  Resize(Limits());
  return true;
}

// Counts slots in use wherever they lie: a single receptor in use, in slot 25, gives false here,
// yet makes SetLarge(false) refuse.
bool JobModel::NeedsLarge() const {
  int receptors = 0, links = 0;
  for (const ReceptorRecord& r : receptors_) receptors += r.InUse;
  for (const LinkRecord& l : links_) links += l.InUse;
  return receptors > kClassicLimits.receptors || links > kClassicLimits.links || NRUNS > kClassicLimits.runs;
}

// A job-level field added to JobModel must be compared here too, or an edit to it alone may leave
// no undo step; the records' defaulted comparisons pick up new fields themselves.
bool JobModel::SameJob(const JobModel& o) const {
  return JOB == o.JOB && PTYP == o.PTYP && POLLUTANT == o.POLLUTANT && Z0 == o.Z0 &&
         MOLWT == o.MOLWT && VS == o.VS && VD == o.VD && NRECP == o.NRECP && NLINK == o.NLINK &&
         SCALE == o.SCALE && LNAMEF == o.LNAMEF && RNAMEF == o.RNAMEF && ALT == o.ALT &&
         NRUNS == o.NRUNS && large_ == o.large_ && receptors_ == o.receptors_ && links_ == o.links_ &&
         runs_ == o.runs_;
}

}  // namespace zph
