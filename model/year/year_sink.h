// Where a year hands what it computes, as it computes it: the writers of its
// files. FormatBlock runs on the computing threads, one call per block of
// receptors of a computed hour, and must only read its view and write its
// text; everything else comes on the calling thread in time order. The
// views are valid only during the call.
#pragma once

#include <string>
#include <string_view>

#include "model/state/state.h"
#include "model/statistics/year_statistics.h"
#include "model/year/time_line.h"

namespace kestrel::year {

// Receptors of a computed hour: the block's job holds them as its
// receptors 0.., which are the year's receptors firstReceptor.. (0-based,
// counted in the receptors the year computes).
struct HourBlock {
  const YearHour& hour;
  const Job& job;
  const Run& run;
  const Results& results;  // C (converted link shares) and total, by the block's receptors
  const statistics::TopLinks* topLinks;  // by the block's receptors
  int firstReceptor = 0;
};

class YearSink {
 public:
  virtual ~YearSink() = default;
  // About how many bytes of text FormatBlock writes per receptor-link pair,
  // for the memory of the blocks in flight.
  virtual std::size_t TextBytesPerPair() const { return 0; }
  virtual void FormatBlock(const HourBlock& /*block*/, std::string& /*text*/) const {}
  // A block's text, in the order of hours and, within an hour, of receptors.
  virtual void WriteBlock(std::string_view /*text*/) {}
  // Every hour of the time line once it is done, with what became of it;
  // `run` is the hour's run for a computed hour, else null.
  virtual void HourDone(const YearHour& /*hour*/, statistics::HourKind /*kind*/, const Run* /*run*/) {}
  virtual void Finished(const statistics::YearStatistics& /*statistics*/) {}
};

}  // namespace kestrel::year
