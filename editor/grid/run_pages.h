// RunPages: which runs the Link Activity and Run Conditions grids show. They
// show a page of kRunsPerPage runs at a time, so a year of hourly runs costs
// the grids no more than a day; a job of up to 24 runs is the one page the
// grids have always shown.
//
// The page in view lives in the grids. A page out of view is shown from the
// job's values when it comes back, unless its texts were not what the job's
// values show (an entry left empty, a number as typed): such a page keeps its
// texts here, for the completeness marks, the checks before a run and its
// return into view. Copies compare equal when page and kept texts are equal.
#pragma once

#include <QString>

#include <map>

#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"

namespace zph {

class RunPages {
 public:
  // The data rows of a page's run columns: activity rows by link, and the
  // condition rows of values (wind speed to photolysis rate; codes, names
  // and groups are the job's own), each holding the page's columns in order.
  struct Texts {
    GridControl::Texts activity, conditions;
    bool operator==(const Texts&) const = default;
  };

  static int Count(int runs) { return runs <= kRunsPerPage ? 1 : (runs + kRunsPerPage - 1) / kRunsPerPage; }
  static int PageOf(int run) { return run <= 1 ? 0 : (run - 1) / kRunsPerPage; }

  int Page() const { return page_; }
  void SetPage(int page) { page_ = page < 0 ? 0 : page; }
  int RunsBefore() const { return page_ * kRunsPerPage; }
  int FirstRun() const { return RunsBefore() + 1; }
  bool InView(int run) const { return PageOf(run) == page_; }

  void Keep(int page, Texts texts) { kept_[page] = std::move(texts); }
  void Forget(int page) { kept_.erase(page); }
  void ForgetAll() { kept_.clear(); }
  const Texts* Kept(int page) const;
  const std::map<int, Texts>& KeptPages() const { return kept_; }

  // The kept text of run h's cell out of view (activity: link row r, field f;
  // conditions: run row q), or nullptr when that page shows the job's values.
  const QString* KeptActivity(int r, int h, int f) const;
  const QString* KeptCondition(int q, int h) const;

  bool operator==(const RunPages&) const = default;

 private:
  int page_ = 0;
  std::map<int, Texts> kept_;
};

}  // namespace zph
