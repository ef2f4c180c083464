// The statistics of a year of hourly concentrations, per receptor, as the
// air-quality standards state them. Hours come in time order, every hour of
// the file's time line once (hours the file lacks count as missing); each
// is computed (a value per receptor) or not (calm, missing, dropped).
//
// Per receptor, over each calendar year and over the whole file:
//  - the mean of the hours computed;
//  - the highest and second-highest hours;
//  - running 8-hour averages: the one ending at hour h covers hours h-7 to
//    h of the time line, from its 8th hour on, and counts when at least 6 of
//    its 8 hours were computed, as the mean of those present; the highest,
//    and the highest of those not overlapping it (ends 8 or more hours
//    apart); an average belongs to the year of its end;
//  - calendar-day averages, counted when at least 18 of the day's 24 hours
//    (75 %) were computed: the highest and the 98th percentile (percentile.h);
//  - the days' highest hours, counted by the same rule: their 98th percentile;
//  - exceedances of each limit (air_quality_limit.h);
//  - of the whole file's highest hour, the three links that gave most.
// Over a file of several calendar years the percentiles of the whole file
// are the means over the years of each year's percentile (the standards'
// design values), and the design values add the highest of the yearly
// second-highest hours and 8-hour averages.
//
// Memory: a few hundred bytes per receptor and limit, and a year of daily
// values (two floats a day) per receptor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/met/hour_time.h"
#include "model/statistics/air_quality_limit.h"
#include "model/statistics/ranking.h"

namespace kestrel::statistics {

enum class HourKind { kComputed, kCalm, kMissing, kDropped };

struct HourCounts {
  int computed = 0, calm = 0, missing = 0, dropped = 0;
  int All() const { return computed + calm + missing + dropped; }
};

// A link's part of a receptor's hour, in the pollutant's unit.
struct LinkShare {
  int link = -1;  // 0-based; -1 for none
  float share = 0;
};
using TopLinks = std::array<LinkShare, 3>;

inline constexpr int kDayHoursNeeded = 18;  // of 24: 75 %
inline constexpr int kWindowHoursNeeded = 6;  // of 8

// One receptor over one period. max24h's serial is the day's first hour.
struct PeriodStatistics {
  int year = 0;  // the calendar year; 0 for the whole file
  float mean = std::numeric_limits<float>::quiet_NaN();
  Ranked max1h, second1h, max8h, second8h, max24h;
  float p98Daily24h = std::numeric_limits<float>::quiet_NaN();
  float p98DailyMax1h = std::numeric_limits<float>::quiet_NaN();
  std::vector<int> exceedances;  // by limit, in the limits' order
};

struct ReceptorStatistics {
  PeriodStatistics whole;
  std::vector<PeriodStatistics> years;  // every calendar year of the file, in order
  TopLinks topLinks;                    // of whole.max1h
  // Several years only (NaN and no time otherwise).
  float designP98DailyMax1h = std::numeric_limits<float>::quiet_NaN();
  Ranked designSecond1h, designSecond8h;
};

// An hour not computed, with why (what it lacked, or the reason of a drop).
struct SkippedHour {
  long long serial = 0;
  HourKind kind = HourKind::kMissing;
  std::string why;
};

struct YearPeriod {
  int year = 0;
  HourCounts hours;
};

class YearStatistics {
 public:
  YearStatistics(int receptors, std::vector<AirQualityLimit> limits);

  // Hour by hour: Begin, then for a computed hour its receptors' values in
  // blocks in receptor order, then End.
  void BeginHour(long long serial, HourKind kind, std::string why = "");
  // Receptors first..first+count-1 (0-based): their totals and top links.
  void AddValues(int first, int count, const float* totals, const TopLinks* links);
  void EndHour();
  // After the last hour.
  void Finish();

  int receptors() const { return static_cast<int>(receptors_.size()); }
  const std::vector<AirQualityLimit>& limits() const { return limits_; }
  const HourCounts& hours() const { return hours_; }
  const std::vector<YearPeriod>& years() const { return years_; }
  const std::vector<SkippedHour>& skipped() const { return skipped_; }
  long long firstSerial() const { return first_; }
  long long lastSerial() const { return last_; }
  const ReceptorStatistics& receptor(int i) const { return receptors_[i].result; }

 private:
  struct PeriodWork {
    double sum = 0;
    TopTwo hours;
    TopWindows windows;
    Ranked max24h;
    std::vector<int> exceedances;
    std::vector<long long> lastCounted8h;  // by limit: the end of the latest counted average
  };
  struct ReceptorWork {
    std::array<float, TopWindows::kSpan> ring;  // the latest 8 hours, by serial mod 8; NaN: not computed
    double daySum = 0;
    float dayMax = 0;
    PeriodWork year, whole;
    std::vector<float> dailyMeans, dailyMaxima;  // the year's counted days
    ReceptorStatistics result;
  };

  void StartPeriod(PeriodWork& work) const;
  void CountHour(PeriodWork& work, float value) const;
  void CountWindow(PeriodWork& work, float value, long long end) const;
  void CountDay(PeriodWork& work, float value) const;
  void EndDay();
  void EndYear();
  PeriodStatistics Summary(PeriodWork& work, int computed) const;

  std::vector<AirQualityLimit> limits_;
  std::vector<ReceptorWork> receptors_;
  HourCounts hours_;
  std::vector<YearPeriod> years_;
  std::vector<SkippedHour> skipped_;
  long long first_ = kNoTime, last_ = kNoTime, current_ = kNoTime;
  met::HourTime currentTime_;
  HourKind currentKind_ = HourKind::kMissing;
  long long dayStart_ = kNoTime;
  int dayComputed_ = 0;
  bool finished_ = false;
};

}  // namespace kestrel::statistics
