// The columns of the Receptor Positions grid, one row per receptor:
// the name, then the position X, Y and the height Z. Column 0 numbers the
// rows; kReceptorColumns[i] is grid column i + 1. A receptor not yet entered
// shows its default name and the default height of the job's unit.
#pragma once

#include <iterator>

#include "editor/job/job_model.h"
#include "editor/tables/table_columns.h"

namespace zph {

struct ReceptorColumn {
  const char* header;                      // row 0, before the length unit
  int width;                               // twips
  const char* blank = "";                  // what the cell shows before the receptor is entered
  const char* blankInFeet = nullptr;       // the same for a job in feet, when it differs
  bool tinted = false;
  const char* key = nullptr;               // the check of a typed value; nullptr: any text
  float ReceptorRecord::*value = nullptr;  // the job's value; nullptr for the name
  Length length = Length::None;
  const char* exportName = nullptr;        // the attribute of an exported receptor
};

// Each a quarter of the grid's design width, less its row numbers.
inline constexpr int kReceptorColWidth = 950;

inline constexpr ReceptorColumn kReceptorColumns[] = {
    {.header = "Name", .width = kReceptorColWidth},
    {.header = "X", .width = kReceptorColWidth, .tinted = true, .key = "XR", .value = &ReceptorRecord::XR,
     .length = Length::Converted, .exportName = "x"},
    {.header = "Y", .width = kReceptorColWidth, .key = "YR", .value = &ReceptorRecord::YR,
     .length = Length::Converted, .exportName = "y"},
    {.header = "Z", .width = kReceptorColWidth, .blank = "1.8", .blankInFeet = "5.9", .tinted = true, .key = "ZR",
     .value = &ReceptorRecord::ZR, .length = Length::Converted, .exportName = "z"},
};

// Grid columns, the row-number column included.
inline constexpr int kReceptorCols = 1 + int(std::size(kReceptorColumns));
inline constexpr int kReceptorNameCol = 1;

// Precondition: 1 <= c < kReceptorCols.
constexpr const ReceptorColumn& ReceptorColumnAt(int c) { return Nth(kReceptorColumns, c); }
// The grid column of the job's value `value`.
constexpr int ReceptorColOf(float ReceptorRecord::*value) { return PlaceOf(kReceptorColumns, value); }

// What column c of a receptor not yet entered shows in a job in feet or not.
constexpr const char* ReceptorBlank(const ReceptorColumn& column, bool feet) {
  return feet && column.blankInFeet ? column.blankInFeet : column.blank;
}

static_assert(!kReceptorColumns[kReceptorNameCol - 1].value, "the name is the one column without a number");

}  // namespace zph
