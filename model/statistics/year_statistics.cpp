/*
 * Turns a stream of hourly values into per-receptor statistics for each calendar year and for the
 * whole file. BeginHour first closes the day and year that the new hour leaves behind, AddValues
 * feeds sums, rankings and the 8-hour ring, and EndHour evaluates the window ending at that hour.
 * Each value goes into two accumulators, one restarted at every year boundary and one that runs
 * through. Finish closes the last day and year, then builds the whole-file results, partly from
 * the yearly ones.
 */
#include "model/statistics/year_statistics.h"

#include <limits>
#include <stdexcept>

#include "model/statistics/percentile.h"

namespace kestrel::statistics {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The second modulo keeps the slot in 0..7 for a negative serial too: -3 % 8 is -3, plus 8 gives
// 5.
int RingSlot(long long serial) {
  const long long span = TopWindows::kSpan;
  return static_cast<int>(((serial % span) + span) % span);
}

// The mean over the years that have a value; NaN when none has.
float MeanOverYears(const std::vector<PeriodStatistics>& years, float PeriodStatistics::*value) {
  double sum = 0;
  int n = 0;
  for (const PeriodStatistics& y : years)
    if (!std::isnan(y.*value)) {
      sum += y.*value;
      ++n;
    }
  return n > 0 ? static_cast<float>(sum / n) : kNaN;
}

// Years are visited in order and Higher keeps the earlier of equals, so a tie goes to the earlier
// year.
Ranked HighestOverYears(const std::vector<PeriodStatistics>& years, Ranked PeriodStatistics::*value) {
  Ranked best;
  for (const PeriodStatistics& y : years) best = Higher(best, y.*value);
  return best;
}

}  // namespace

YearStatistics::YearStatistics(int receptors, std::vector<AirQualityLimit> limits)
    : limits_(std::move(limits)), receptors_(static_cast<std::size_t>(receptors)) {
  for (ReceptorWork& w : receptors_) {
    w.ring.fill(kNaN);
    StartPeriod(w.year);
    StartPeriod(w.whole);
    w.dailyMeans.reserve(366);
    w.dailyMaxima.reserve(366);
  }
}

// Both vectors get one entry per limit, which lets the counting methods index them by limit
// without a check.
void YearStatistics::StartPeriod(PeriodWork& work) const {
  work = PeriodWork();
  work.exceedances.assign(limits_.size(), 0);
  work.lastCounted8h.assign(limits_.size(), kNoTime);
}

void YearStatistics::BeginHour(long long serial, HourKind kind, std::string why) {
  // The ring and the day counters rely on consecutive serials, so a gap or a repeated hour is
  // refused; absent hours must be passed as kMissing.
  if (finished_ || (current_ != kNoTime && serial != current_ + 1))
    throw std::logic_error("the hours of a year's statistics come one after the other");
  const met::HourTime t = met::FromSerial(serial);
  if (current_ == kNoTime) {
    first_ = serial;
    years_.push_back({t.year, {}});
  } else if (t.hour == 1) {
    // The day closes before the year, because EndYear takes its percentiles from the daily values
    // that EndDay appends.
    EndDay();
    if (t.month == 1 && t.day == 1) {
      EndYear();
      years_.push_back({t.year, {}});
    }
  }
  // A file starting at hour 5 gets a day start 4 hours before its first serial.
  if (current_ == kNoTime || t.hour == 1) dayStart_ = serial - (t.hour - 1);
  current_ = last_ = serial;
  currentTime_ = t;
  currentKind_ = kind;
  HourCounts& counts = years_.back().hours;
  switch (kind) {
    case HourKind::kComputed: ++counts.computed, ++hours_.computed; break;
    case HourKind::kCalm: ++counts.calm, ++hours_.calm; break;
    case HourKind::kMissing: ++counts.missing, ++hours_.missing; break;
    case HourKind::kDropped: ++counts.dropped, ++hours_.dropped; break;
  }
  if (kind != HourKind::kComputed) skipped_.push_back({serial, kind, std::move(why)});
}

void YearStatistics::CountHour(PeriodWork& work, float value) const {
  work.sum += value;
  work.hours.Add(value, current_);
  for (std::size_t l = 0; l < limits_.size(); ++l)
    if (limits_[l].period == AveragingPeriod::kHour && value > limits_[l].value) ++work.exceedances[l];
}

void YearStatistics::AddValues(int first, int count, const float* totals, const TopLinks* links) {
  const int slot = RingSlot(current_);
  for (int k = 0; k < count; ++k) {
    ReceptorWork& w = receptors_[static_cast<std::size_t>(first + k)];
    const float value = totals[k];
    w.ring[slot] = value;
    w.daySum += value;
    // dayComputed_ rises only in EndHour, so it is 0 for every block of the day's first computed
    // hour, and that value replaces the previous day's maximum.
    w.dayMax = dayComputed_ == 0 || value > w.dayMax ? value : w.dayMax;
    CountHour(w.year, value);
    CountHour(w.whole, value);
    // CountHour has just ranked this value, so a matching serial means this hour is the new
    // highest; a tie keeps the earlier hour's links.
    if (links && w.whole.hours.first().serial == current_) w.result.topLinks = links[k];
  }
}

void YearStatistics::CountWindow(PeriodWork& work, float value, long long end) const {
  work.windows.Add(value, end);
  for (std::size_t l = 0; l < limits_.size(); ++l) {
    if (limits_[l].period != AveragingPeriod::kEightHours || !(value > limits_[l].value)) continue;
    long long& last = work.lastCounted8h[l];
    // With exceeding averages ending at 10, 11 and 18, those at 10 and 18 count. The year's
    // accumulator forgets its last counted end at New Year, so yearly counts need not add up to
    // the whole file's.
    if (last != kNoTime && end - last < TopWindows::kSpan) continue;
    last = end;
    ++work.exceedances[l];
  }
}

void YearStatistics::EndHour() {
  if (currentKind_ == HourKind::kComputed) {
    ++dayComputed_;
  } else {
    const int slot = RingSlot(current_);
    // Without this the slot would still hold the value from 8 hours earlier and pass for the
    // current hour.
    for (ReceptorWork& w : receptors_) w.ring[slot] = kNaN;
  }
  if (current_ - first_ + 1 < TopWindows::kSpan) return;
  for (ReceptorWork& w : receptors_) {
    double sum = 0;
    int present = 0;
    for (long long s = current_ - (TopWindows::kSpan - 1); s <= current_; ++s) {
      const float value = w.ring[RingSlot(s)];
      if (std::isnan(value)) continue;
      sum += value;
      ++present;
    }
    if (present < kWindowHoursNeeded) continue;
    // Dividing by the hours present keeps gaps from lowering the mean: six values summing to 30
    // give 5, not 3.75.
    const float mean = static_cast<float>(sum / present);
    CountWindow(w.year, mean, current_);
    CountWindow(w.whole, mean, current_);
  }
}

void YearStatistics::CountDay(PeriodWork& work, float mean) const {
  work.max24h = Higher(work.max24h, Ranked{mean, dayStart_});
  for (std::size_t l = 0; l < limits_.size(); ++l)
    if (limits_[l].period == AveragingPeriod::kDay && mean > limits_[l].value) ++work.exceedances[l];
}

void YearStatistics::EndDay() {
  // Coverage is judged once for all receptors, as an hour is computed for all or none.
  const bool counted = dayComputed_ >= kDayHoursNeeded;
  for (ReceptorWork& w : receptors_) {
    if (counted) {
      const float mean = static_cast<float>(w.daySum / dayComputed_);
      w.dailyMeans.push_back(mean);
      w.dailyMaxima.push_back(w.dayMax);
      CountDay(w.year, mean);
      CountDay(w.whole, mean);
    }
    w.daySum = 0;
  }
  dayComputed_ = 0;
}

PeriodStatistics YearStatistics::Summary(PeriodWork& work, int computed) const {
  PeriodStatistics s;
  s.mean = computed > 0 ? static_cast<float>(work.sum / computed) : kNaN;
  s.max1h = work.hours.first();
  s.second1h = work.hours.second();
  s.max8h = work.windows.Highest();
  s.second8h = work.windows.SecondApart();
  s.max24h = work.max24h;
  s.exceedances = work.exceedances;
  return s;
}

void YearStatistics::EndYear() {
  const YearPeriod& period = years_.back();
  for (ReceptorWork& w : receptors_) {
    PeriodStatistics s = Summary(w.year, period.hours.computed);
    s.year = period.year;
    // Percentile98 reorders the daily values, whose order no longer matters since they are cleared
    // below.
    s.p98Daily24h = Percentile98(w.dailyMeans);
    s.p98DailyMax1h = Percentile98(w.dailyMaxima);
    for (std::size_t l = 0; l < limits_.size(); ++l)
      if (limits_[l].period == AveragingPeriod::kYear && s.mean > limits_[l].value) {
        // A year counts at most once here, and the whole file counts the years above the limit. A
        // year without computed hours has a NaN mean, which fails the comparison.
        s.exceedances[l] = 1;
        ++w.whole.exceedances[l];
      }
    w.result.years.push_back(std::move(s));
    StartPeriod(w.year);
    w.dailyMeans.clear();
    w.dailyMaxima.clear();
  }
}

void YearStatistics::Finish() {
  if (finished_ || current_ == kNoTime) throw std::logic_error("a year's statistics end once, after an hour");
  EndDay();
  EndYear();
  finished_ = true;
  for (ReceptorWork& w : receptors_) {
    ReceptorStatistics& r = w.result;
    // This must follow EndYear, which adds the last year's exceedance to the whole-file counts and
    // its entry to the years averaged below.
    r.whole = Summary(w.whole, hours_.computed);
    r.whole.p98Daily24h = MeanOverYears(r.years, &PeriodStatistics::p98Daily24h);
    r.whole.p98DailyMax1h = MeanOverYears(r.years, &PeriodStatistics::p98DailyMax1h);
    if (r.years.size() > 1) {
      r.designP98DailyMax1h = r.whole.p98DailyMax1h;
      r.designSecond1h = HighestOverYears(r.years, &PeriodStatistics::second1h);
      r.designSecond8h = HighestOverYears(r.years, &PeriodStatistics::second8h);
    }
    w.dailyMeans.shrink_to_fit();
    w.dailyMaxima.shrink_to_fit();
  }
}

}  // namespace kestrel::statistics
