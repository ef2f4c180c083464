#include "editor/job/job_model.h"

namespace zph {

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
  blnDataChanged = false;
  blnCancel = false;
  for (int r = 1; r <= kReceptorSlots; ++r) {
    ReceptorRecord rec;
    rec.RNAME.Set("Recpt " + std::to_string(r));
    rec.ZR = SCALE == 1.0f ? 1.8f : 5.9f;
    receptors_[r - 1] = rec;
  }
  for (int l = 1; l <= kLinkSlots; ++l) {
    LinkRecord rec;
    rec.LNAME.Set(std::string("Link ") + static_cast<char>('A' + l - 1));
    links_[l - 1] = rec;
  }
  for (int h = 1; h <= kRunSlots; ++h) {
    RunRecord rec;
    rec.RTYP = h == kGroupRunsOfChoice ? 9 : h < kGroupRunsOfChoice ? 3 : 1;
    rec.RUNNAME.Set("Hour " + std::to_string(h));
    runs_[h - 1] = rec;
  }
}

bool JobModel::SameJob(const JobModel& o) const {
  return JOB == o.JOB && PTYP == o.PTYP && POLLUTANT == o.POLLUTANT && Z0 == o.Z0 &&
         MOLWT == o.MOLWT && VS == o.VS && VD == o.VD && NRECP == o.NRECP && NLINK == o.NLINK &&
         SCALE == o.SCALE && LNAMEF == o.LNAMEF && RNAMEF == o.RNAMEF && ALT == o.ALT &&
         NRUNS == o.NRUNS && receptors_ == o.receptors_ && links_ == o.links_ && runs_ == o.runs_;
}

}  // namespace zph
