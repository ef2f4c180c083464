// The summary report of a year (`Kestrel year -o SUMMARY.out`): short, fixed
// width and paged like the classic report (its page header, 45-line page
// bodies, tables continued under their headings): the job and the
// meteorology (file, station, period, the counts of hours, profile,
// limits), then per receptor the statistics, the times of the highest
// values, the exceedances and the links of the highest hour, over the whole
// file and, for several calendar years, over each year with the design
// values; the receptors above each limit; and the hours not computed, by
// time. No page per hour. Written when the year is done.
#pragma once

#include <ostream>
#include <string>

#include "model/year/year_sink.h"

namespace kestrel::results {

struct YearSummaryInputs {
  const Job& job;  // the receptors the year computed
  int receptorBase = 0;
  int deckReceptors = 0;
  std::string metName, metFormat, station, profileName;  // profileName: "" for none
};

class YearSummary final : public year::YearSink {
 public:
  YearSummary(std::ostream& out, YearSummaryInputs inputs) : out_(out), inputs_(std::move(inputs)) {}
  void Finished(const statistics::YearStatistics& statistics) override;

 private:
  std::ostream& out_;
  YearSummaryInputs inputs_;
};

}  // namespace kestrel::results
