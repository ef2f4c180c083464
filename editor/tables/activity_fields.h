// The columns of the Link Activity grid, one row per link: column 1
// mirrors the link names, then each run in view has one column per field
// below, in this order: the traffic volume and emission factor, then the
// run's signal and queue values of an intersection link. The columns of
// every second run are tinted. activity::Col numbers them.
#pragma once

#include <cassert>
#include <cstdint>
#include <iterator>

#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/tables/table_columns.h"

namespace zph {

struct ActivityField {
  const char* header;  // row 0, before " Hour N"
  int width;           // twips, while shown
  const char* key;     // the check of a typed value
  // An intersection approach's value: shown when the job has an
  // intersection link, required and checked for those links only.
  bool intersection = false;
  // The job's value, one of: a value per link of the run, a real or a whole
  // number of the link's intersection values in the run.
  PerLink<float> RunRecord::*perLink = nullptr;
  float IntersectionRun::*signal = nullptr;
  std::int16_t IntersectionRun::*count = nullptr;
  const char* exportName = nullptr;  // exported per run: "vph" as vph_1, vph_2, ...
};

inline constexpr int kActivityWidth = 1148;      // traffic and emission columns
inline constexpr int kIntersectionWidth = 1000;  // signal and queue columns

inline constexpr ActivityField kActivityFields[] = {
    {.header = "Traffic Volume (vph)", .width = kActivityWidth, .key = "VPHL", .perLink = &RunRecord::VPHL,
     .exportName = "vph"},
    {.header = "Emiss. Factor (g/mi)", .width = kActivityWidth, .key = "EFL", .perLink = &RunRecord::EFL,
     .exportName = "ef"},
    {.header = "Vehicles per Cycle", .width = kIntersectionWidth, .key = "NCYC", .intersection = true,
     .count = &IntersectionRun::NCYC},
    {.header = "Vehicles Queued", .width = kIntersectionWidth, .key = "NDLA", .intersection = true,
     .count = &IntersectionRun::NDLA},
    {.header = "Volume Past Stop (vph)", .width = kIntersectionWidth, .key = "VPHO", .intersection = true,
     .signal = &IntersectionRun::VPHO},
    {.header = "Idle Emiss. (g/min)", .width = kIntersectionWidth, .key = "EFI", .intersection = true,
     .signal = &IntersectionRun::EFI},
    {.header = "Idle Time at Stop Line (s)", .width = kIntersectionWidth, .key = "IDT1", .intersection = true,
     .signal = &IntersectionRun::IDT1},
    {.header = "Idle Time at Queue End (s)", .width = kIntersectionWidth, .key = "IDT2", .intersection = true,
     .signal = &IntersectionRun::IDT2},
};

// Field f of link slot `link` (1-based) in `run`. Precondition: link >= 1.
inline double ActivityValue(const ActivityField& f, const RunRecord& run, int link) {
  assert(link >= 1);
  const std::size_t i = std::size_t(link - 1);
  if (f.perLink) return (run.*f.perLink)[i];
  const IntersectionRun& d = run.INT[i];
  return f.signal ? double(d.*f.signal) : double(d.*f.count);
}

// Stores `value` as field f of link slot `link`: a count rounded to a whole
// number (a half to the even one). Precondition: link >= 1.
inline void SetActivityValue(const ActivityField& f, RunRecord& run, int link, double value) {
  assert(link >= 1);
  const std::size_t i = std::size_t(link - 1);
  if (f.perLink) {
    (run.*f.perLink)[i] = float(value);
  } else if (f.signal) {
    run.INT[i].*f.signal = float(value);
  } else {
    run.INT[i].*f.count = RoundHalfEven(value);
  }
}

namespace activity {

inline constexpr int kFieldsPerRun = int(std::size(kActivityFields));
static_assert(kFieldsPerRun <= 8, "one bit of RunRecord::activityUnset a field");
inline constexpr int kFirstRunCol = 2;

// Precondition: 0 <= f < kFieldsPerRun.
constexpr const ActivityField& Field(int f) { return Nth(kActivityFields, f + 1); }
// The field of the job's per-link value `perLink`.
constexpr int FieldOf(PerLink<float> RunRecord::*perLink) {
  for (int f = 0; f < kFieldsPerRun; ++f)
    if (kActivityFields[f].perLink == perLink) return f;
  return -1;
}
inline constexpr int kTraffic = FieldOf(&RunRecord::VPHL);

// Column of `field` of run h. Precondition: h >= 1, 0 <= field < kFieldsPerRun.
constexpr int Col(int h, int field) {
  assert(h >= 1 && field >= 0 && field < kFieldsPerRun);
  return kFirstRunCol + (h - 1) * kFieldsPerRun + field;
}
// The run and the field of a run column. Precondition: c >= kFirstRunCol.
constexpr int RunOfCol(int c) {
  assert(c >= kFirstRunCol);
  return (c - kFirstRunCol) / kFieldsPerRun + 1;
}
constexpr int FieldOfCol(int c) {
  assert(c >= kFirstRunCol);
  return (c - kFirstRunCol) % kFieldsPerRun;
}
constexpr bool IsIntersectionField(int field) { return Field(field).intersection; }

}  // namespace activity

// Whether field f of link slot `link` in `run` has been given
// (RunRecord::activityUnset), and marking it given or not. Precondition:
// link >= 1, 0 <= f < activity::kFieldsPerRun.
inline bool ActivityGiven(int f, const RunRecord& run, int link) {
  assert(link >= 1 && f >= 0 && f < activity::kFieldsPerRun);
  return !(run.activityUnset[std::size_t(link - 1)] >> f & 1u);
}
inline void SetActivityGiven(int f, RunRecord& run, int link, bool given) {
  assert(link >= 1 && f >= 0 && f < activity::kFieldsPerRun);
  const auto bit = std::uint8_t(1u << f);
  const std::size_t i = std::size_t(link - 1);
  if (ActivityGiven(f, run, link) == given) return;  // no write: the slots stay shared
  std::uint8_t& flags = run.activityUnset[i];
  flags = given ? std::uint8_t(flags & ~bit) : std::uint8_t(flags | bit);
}

// Whether link slot `link` has every activity value of runs 1..runs given:
// traffic and emission, and the signal and queue values of an intersection
// approach. Precondition: 1 <= link <= the job's link slots.
inline bool LinkActivityGiven(const JobModel& job, int link, int runs) {
  const bool intersection = job.Link(link).TYPE == kIntersectionLink;
  for (int h = 1; h <= runs && h <= job.RunSlots(); ++h)
    for (int f = 0; f < activity::kFieldsPerRun; ++f)
      if ((intersection || !activity::IsIntersectionField(f)) && !ActivityGiven(f, job.RunSlot(h), link)) return false;
  return true;
}

}  // namespace zph
