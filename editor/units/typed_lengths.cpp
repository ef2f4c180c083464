#include "editor/units/typed_lengths.h"

#include <cassert>

namespace zph {

double ConvertLength(double value, LengthUnit from, LengthUnit to) {
  if (from == to) return value;
  return value * (to == LengthUnit::Feet ? kMetresToFeetFactor : kFeetToMetresFactor);
}

TypedLengths::Key TypedLengths::SlotKey(int table, int slot, int col) {
  assert(slot >= 1 && col >= 0 && col < 256);
  return Key(table) << 40 | Key(slot) << 8 | Key(col);
}

float TypedLengths::Convert(Key key, float current, LengthUnit from, LengthUnit to) {
  auto it = origins_.find(key);
  if (it == origins_.end() || static_cast<float>(ConvertLength(it->second.value, it->second.unit, from)) != current)
    it = origins_.insert_or_assign(key, Origin{current, from}).first;
  return static_cast<float>(ConvertLength(it->second.value, it->second.unit, to));
}

}  // namespace zph
