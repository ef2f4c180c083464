// The rows of the Run Conditions grid, one column per run in view:
// the meteorology, the ambient concentration or, for nitrogen dioxide, the
// four chemistry rows, then the run's type code, its name and the group it
// belongs to. Row 0 numbers the runs; kConditionRows[i] is grid row i + 1.
// The columns of every second run are tinted.
#pragma once

#include <cassert>
#include <cstdint>
#include <iterator>

#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/tables/table_columns.h"

namespace zph {

enum class RunRowKind {
  Value,  // one of the run's values, as typed
  Code,   // the run's type code: typed, and shown as the job holds it
  Name,   // the run's name
  Group,  // the run group the codes make; never typed into for good
};

// When a row shows, by the job's pollutant.
enum class Shows { Always, WithoutNitrogenDioxide, WithNitrogenDioxide };

struct ConditionRow {
  const char* label;                       // column 0
  const char* blank = "";                  // what a fresh job's run shows
  const char* key = nullptr;               // the check of a typed value
  float RunRecord::*value = nullptr;       // the job's value: a real,
  std::int16_t RunRecord::*whole = nullptr;  // or a whole number
  RunRowKind kind = RunRowKind::Value;
  Shows shows = Shows::Always;
  const char* particulateLabel = nullptr;  // the label of a particulate job, when it differs
};

inline constexpr ConditionRow kConditionRows[] = {
    {.label = "Wind Speed (m/s)", .blank = "1", .key = "U", .value = &RunRecord::U},
    {.label = "Wind Direction (degrees)", .key = "BRG", .value = &RunRecord::BRG},
    {.label = "Wind Direction Std. Dev. (degrees)", .key = "SIGTH", .value = &RunRecord::SIGTH},
    {.label = "Atmospheric Stability Class (1-7)", .blank = "7", .key = "CLAS", .whole = &RunRecord::CLAS},
    {.label = "Mixing Height (m)", .blank = "1000", .key = "MIXH", .value = &RunRecord::MIXH},
    {.label = "Ambient Temperature (degrees C)", .key = "TEMP", .value = &RunRecord::TEMP},
    {.label = "Ambient Pollutant Concentration (ppm)", .key = "AMB", .value = &RunRecord::AMB,
     .shows = Shows::WithoutNitrogenDioxide, .particulateLabel = "Ambient Pollutant Concentration (ug/m**3)"},
    {.label = "Ambient Ozone O3 (ppm)", .key = "O3", .value = &RunRecord::O3, .shows = Shows::WithNitrogenDioxide},
    {.label = "Ambient Nitric Oxide NO (ppm)", .key = "NO", .value = &RunRecord::NO,
     .shows = Shows::WithNitrogenDioxide},
    {.label = "Ambient Nitrogen Dioxide NO2 (ppm)", .key = "NO2", .value = &RunRecord::NO2,
     .shows = Shows::WithNitrogenDioxide},
    {.label = "NO2 Photolysis Rate KR (1/s)", .key = "KR", .value = &RunRecord::KR,
     .shows = Shows::WithNitrogenDioxide},
    {.label = "Run Type Code (1-4, 9)", .key = "RTYP", .whole = &RunRecord::RTYP, .kind = RunRowKind::Code},
    {.label = "Run Name", .kind = RunRowKind::Name},
    {.label = "Run Group", .kind = RunRowKind::Group},
};

namespace run_row {

// Grid rows, the header row included.
inline constexpr int kCount = 1 + int(std::size(kConditionRows));

// Precondition: 1 <= q < kCount.
constexpr const ConditionRow& At(int q) { return Nth(kConditionRows, q); }
constexpr int RowOf(RunRowKind kind) {
  for (int q = 1; q < kCount; ++q)
    if (At(q).kind == kind) return q;
  return 0;
}
// The run's values are rows 1..kValues, the rows a page of runs keeps as
// typed; the code, name and group always show the job's own.
inline constexpr int kValues = RowOf(RunRowKind::Code) - 1;
inline constexpr int kCode = RowOf(RunRowKind::Code);
inline constexpr int kName = RowOf(RunRowKind::Name);
inline constexpr int kGroup = RowOf(RunRowKind::Group);

constexpr bool ValuesFirst() {
  for (int q = 1; q < kCount; ++q)
    if ((At(q).kind == RunRowKind::Value) != (q <= kValues)) return false;
  return true;
}
static_assert(ValuesFirst(), "the value rows come first, the code, name and group after them");
static_assert(kValues <= 16, "one bit of RunRecord::conditionsUnset a value row");

// Whether row q shows for a job of nitrogen dioxide or of another pollutant.
constexpr bool Shown(const ConditionRow& row, bool nitrogenDioxide) {
  return row.shows == Shows::Always || (row.shows == Shows::WithNitrogenDioxide) == nitrogenDioxide;
}

}  // namespace run_row

// Whether value row q of `run` has been given (RunRecord::conditionsUnset),
// and marking it given or not. Precondition: 1 <= q <= run_row::kValues.
inline bool RunValueGiven(int q, const RunRecord& run) {
  assert(q >= 1 && q <= run_row::kValues);
  return !(run.conditionsUnset >> (q - 1) & 1u);
}
inline void SetRunValueGiven(int q, RunRecord& run, bool given) {
  assert(q >= 1 && q <= run_row::kValues);
  const auto bit = std::uint16_t(1u << (q - 1));
  run.conditionsUnset = given ? std::uint16_t(run.conditionsUnset & ~bit) : std::uint16_t(run.conditionsUnset | bit);
}

// Whether row q (1 <= q < run_row::kCount) has its value given in runs
// 1..runs; the code, name and group rows always have.
inline bool RunRowGiven(const JobModel& job, int q, int runs) {
  if (q > run_row::kValues) return true;
  for (int h = 1; h <= runs && h <= job.RunSlots(); ++h)
    if (!RunValueGiven(q, job.RunSlot(h))) return false;
  return true;
}

// Row q's value of `run`. Precondition: the row holds a value or the code.
inline double RunValue(const ConditionRow& row, const RunRecord& run) {
  assert(row.value || row.whole);
  return row.value ? double(run.*row.value) : double(run.*row.whole);
}

// Stores `value` in row q's field: a whole number rounded to one (a half to
// the even one). Precondition: the row holds a value or the code.
inline void SetRunValue(const ConditionRow& row, RunRecord& run, double value) {
  assert(row.value || row.whole);
  if (row.value)
    run.*row.value = float(value);
  else
    run.*row.whole = RoundHalfEven(value);
}

}  // namespace zph
