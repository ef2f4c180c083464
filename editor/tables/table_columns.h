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

#include <cassert>
#include <cstddef>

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

// Descriptor `n` (1-based: grid column or row n) of a table of N.
// Precondition: 1 <= n <= N.
template <class Descriptor, std::size_t N>
constexpr const Descriptor& Nth(const Descriptor (&table)[N], int n) {
  assert(n >= 1 && n <= int(N));
  return table[n - 1];
}

// The 1-based place of the descriptor whose job value is `value`, or 0.
template <class Descriptor, std::size_t N, class Value>
constexpr int PlaceOf(const Descriptor (&table)[N], Value value) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].value == value) return int(i) + 1;
  return 0;
}

}  // namespace zph
