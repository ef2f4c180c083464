// The columns of the Link Geometry grid, one row per link: the name,
// the type (a list), the two ends, the height, the mixing zone width, the
// canyon/bluff mixing widths, then the intersection geometry (stop line
// distance, deceleration and acceleration times, approach speed), which only
// intersection links use. Column 0 numbers the rows; kLinkColumns[i] is grid
// column i + 1.
#pragma once

#include <iterator>

#include "editor/job/job_model.h"
#include "editor/tables/table_columns.h"

namespace zph {

struct LinkColumn {
  const char* header;              // row 0, before the length unit
  int width;                       // twips
  const char* blank = "";          // what the cell of a link not yet entered shows
  bool tinted = false;
  const char* key = nullptr;       // the check of a typed value; nullptr: any text
  float LinkRecord::*value = nullptr;  // the job's value; nullptr for the name and the type
  Length length = Length::None;
  // An intersection approach's value: shown, required and checked only for
  // links of type 6.
  bool intersection = false;
  // What the key judges the value against (a canyon/bluff width: the link's
  // mixing zone width), or nullptr.
  float LinkRecord::*reference = nullptr;
  const char* exportName = nullptr;  // the attribute of an exported link
};

inline constexpr LinkColumn kLinkColumns[] = {
    {.header = "Link Name", .width = 1200},
    {.header = "Link Type", .width = 1200, .blank = "At-Grade", .tinted = true},
    {.header = "Endpoint 1 Coordinate X1", .width = 895, .key = "XL1", .value = &LinkRecord::XL1,
     .length = Length::Converted, .exportName = "x1"},
    {.header = "Endpoint 1 Coordinate Y1", .width = 895, .key = "YL1", .value = &LinkRecord::YL1,
     .length = Length::Converted, .exportName = "y1"},
    {.header = "Endpoint 2 Coordinate X2", .width = 895, .tinted = true, .key = "XL2", .value = &LinkRecord::XL2,
     .length = Length::Converted, .exportName = "x2"},
    {.header = "Endpoint 2 Coordinate Y2", .width = 895, .tinted = true, .key = "YL2", .value = &LinkRecord::YL2,
     .length = Length::Converted, .exportName = "y2"},
    {.header = "Link Height", .width = 895, .key = "HL", .value = &LinkRecord::HL, .length = Length::Converted,
     .exportName = "height"},
    {.header = "Mixing Zone Width", .width = 995, .tinted = true, .key = "WL", .value = &LinkRecord::WL,
     .length = Length::Converted, .exportName = "width"},
    {.header = "Canyon/Bluff Mix Left", .width = 1095, .blank = "0", .key = "MIXW", .value = &LinkRecord::MIXWA,
     .length = Length::Converted, .reference = &LinkRecord::WL, .exportName = "mixw_a"},
    {.header = "Canyon/Bluff Mix Right", .width = 1095, .blank = "0", .key = "MIXW", .value = &LinkRecord::MIXWB,
     .length = Length::Converted, .reference = &LinkRecord::WL, .exportName = "mixw_b"},
    {.header = "Stop Line Distance", .width = 995, .tinted = true, .key = "STPL", .value = &LinkRecord::STPL,
     .length = Length::Converted, .intersection = true, .exportName = "stpl"},
    {.header = "Decel. Time (s)", .width = 895, .tinted = true, .key = "DCLT", .value = &LinkRecord::DCLT,
     .intersection = true, .exportName = "dclt"},
    {.header = "Accel. Time (s)", .width = 895, .tinted = true, .key = "ACCT", .value = &LinkRecord::ACCT,
     .intersection = true, .exportName = "acct"},
    {.header = "Approach Speed (mph)", .width = 995, .tinted = true, .key = "SPD", .value = &LinkRecord::SPD,
     .intersection = true, .exportName = "spd"},
};

// Grid columns, the row-number column included.
inline constexpr int kLinkCols = 1 + int(std::size(kLinkColumns));
inline constexpr int kLinkNameCol = 1, kLinkTypeCol = 2;

// Precondition: 1 <= c < kLinkCols.
constexpr const LinkColumn& LinkColumnAt(int c) { return Nth(kLinkColumns, c); }
// The grid column of the job's value `value`.
constexpr int LinkColOf(float LinkRecord::*value) { return PlaceOf(kLinkColumns, value); }

static_assert(!kLinkColumns[kLinkNameCol - 1].value && !kLinkColumns[kLinkTypeCol - 1].value,
              "the name and the type are the two columns without a number");

}  // namespace zph
