/*
 * Builds the head of a year's statistics file from the run's inputs and the finished statistics.
 * StatisticsHead gathers the members into one Json that keeps their order, sorting the skipped
 * hours into separate lists by kind. StatisticsHeadText prints that object member by member, so
 * that it can put the placement's ready-made text in the middle and leave the brace open for the
 * rows.
 */
#include "model/results/statistics_head.h"

#include "model/driver/version.h"
#include "model/met/hour_conversion.h"
#include "model/met/met_file.h"
#include "model/results/labels.h"

namespace kestrel::results {
namespace {

using statistics::HourKind;

std::string TimeOf(long long serial) { return met::TimeText(met::FromSerial(serial)); }

Json Counts(const statistics::HourCounts& h) {
  return {{"computed", h.computed}, {"calm", h.calm}, {"missing", h.missing}, {"dropped", h.dropped}};
}

Json Conversion() {
  Json sigma = Json::object();
  // Classes 1 to 7 become the keys "A" to "G": c = 3 gives 'A' + 2, so "C".
  for (int c = 1; c <= 7; ++c) sigma[std::string(1, static_cast<char>('A' + c - 1))] = met::TableSigmaTheta(c);
  return {{"stability_class", "as given, else from L and z0 by Golder (1972)"},
          {"calm_below", met::kCalmBelow},
          {"mixing_height", "convective, else mechanical, else no lid"},
          {"no_lid_height", met::kNoLidHeight},
          {"sigma_theta_by_class", sigma},
          {"window_hours_needed", statistics::kWindowHoursNeeded},
          {"day_hours_needed", statistics::kDayHoursNeeded}};
}

// Without a profile the member stays in the head as null, so the head has the same keys for either
// kind of run.
Json Profile(const YearInputs& in) {
  Json profile = nullptr;
  if (!in.profileSha256.empty()) profile = {{"sha256", in.profileSha256}};
  return profile;
}

}  // namespace

Json StatisticsHead(const YearInputs& in, const statistics::YearStatistics& s) {
  const Job& job = in.job;
  // Made an array at once, so that a year without limits prints [] and not null.
  Json limits = Json::array();
  for (const statistics::AirQualityLimit& l : s.limits())
    limits.push_back({{"period", statistics::PeriodName(l.period)}, {"value", l.value}});
  Json years = Json::array();
  for (const statistics::YearPeriod& y : s.years()) {
    Json entry = {{"year", y.year}};
    const Json counts = Counts(y.hours);
    // Copied member by member so that the counts stand beside "year" instead of in an object below
    // it.
    for (const auto& [key, value] : counts.items()) entry[key] = value;
    years.push_back(std::move(entry));
  }
  Json calm = Json::array(), missing = Json::array(), dropped = Json::array();
  for (const statistics::SkippedHour& h : s.skipped()) {
    if (h.kind == HourKind::kCalm) calm.push_back(TimeOf(h.serial));
    if (h.kind == HourKind::kMissing) missing.push_back({{"time", TimeOf(h.serial)}, {"why", h.why}});
    if (h.kind == HourKind::kDropped) dropped.push_back({{"time", TimeOf(h.serial)}, {"why", h.why}});
  }
  // The "receptors" pair holds two numbers, so it becomes an array, not an object: base 100 with
  // 50 receptors gives [101,150].
  return {{"program", "Kestrel"},
          {"version", std::string(kVersion)},
          {"kind", kStatisticsKind},
          {"deck", {{"sha256", in.deckSha256}, {"receptors", in.deckReceptors}}},
          {"receptors", {in.receptorBase + 1, in.receptorBase + job.NRECP}},
          {"title", Trimmed(job.JOB.view())},
          {"pollutant", {{"name", Trimmed(job.POLLUTANT.view())}, {"type", job.PTYP}, {"unit", ValueUnit(job)}}},
          {"length_unit", LengthUnit(job)},
          {"meteorology",
           {{"sha256", in.metSha256},
            {"format", met::FormatName(in.metFormat)},
            {"station", in.station},
            {"first", TimeOf(s.firstSerial())},
            {"last", TimeOf(s.lastSerial())}}},
          {"profile", Profile(in)},
          {"limits", limits},
          {"conversion", Conversion()},
          {"hours", Counts(s.hours())},
          {"years", years},
          {"calm", calm},
          {"missing", missing},
          {"dropped", dropped}};
}

std::string StatisticsHeadText(const YearInputs& in, const statistics::YearStatistics& s) {
  const Json head = StatisticsHead(in, s);
  std::string text = "{";
  for (const auto& [key, value] : head.items()) {
    // Only before the first member is the text the lone brace, so a longer text means a comma is
    // due.
    if (text.size() > 1) text += ',';
    text += Dump(Json(key)) + ':' + Dump(value);
    // PlacementMembers returns JSON text with its own keys, so it is joined as text. It hangs on
    // the key "length_unit": renaming that member in StatisticsHead would lose the placement.
    if (key == "length_unit" && in.placement)
      text += ',' + PlacementMembers(*in.placement, FrameOf(*in.placement, in.job.SCALE));
  }
  return text;
}

}  // namespace kestrel::results
