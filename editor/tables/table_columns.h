// What the descriptors of every grid share. Each grid of the main window has
// one table of descriptors (link_columns.h, receptor_columns.h,
// activity_fields.h, condition_rows.h), one row per column or row of the
// grid, in grid order: its header, width, what a fresh job shows, its tint,
// the key its values are judged by, the job field behind it, whether it is a
// length and when it shows. The grids' reset, the exchange of values between
// the grids and the job, the units, the checks and the GIS export all loop
// over these tables, so a new column is one row there plus its job field.
#pragma once

#include <QString>

namespace zph {

// Whether a value is a length in the job's unit.
enum class Length {
  None,       // a fixed unit, or none
  Shown,      // the header names the job's unit; a change of units leaves it
  Converted,  // the header names the job's unit; a change of units converts it
};

// The header of a column or row: its text, then " (m)", " (ft)" or " (?)"
// for a length in the job's unit `unit`.
inline QString HeaderInUnit(const char* header, Length length, const QString& unit) {
  const QString text = QString::fromLatin1(header);
  return length == Length::None ? text : QStringLiteral("%1 (%2)").arg(text, unit);
}

}  // namespace zph
