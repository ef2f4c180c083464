/*
 * Converts lengths between metres and feet, going back to the remembered origin whenever the held
 * value still matches it.
 */
#include "editor/units/typed_lengths.h"

namespace zph {

double ConvertLength(double value, LengthUnit from, LengthUnit to) {
  if (from == to) return value;
  return value * (to == LengthUnit::Feet ? kMetresToFeetFactor : kFeetToMetresFactor);
}

float TypedLengths::Convert(int key, float current, LengthUnit from, LengthUnit to) {
  auto it = origins_.find(key);
  // The comparison is made in float, the type handed out before, so an untouched value matches
  // exactly. 10 m gives 32.81 ft; coming back, 32.81 matches and 10 is returned, not 32.81 *
  // 0.3048 = 10.0005.
  if (it == origins_.end() || static_cast<float>(ConvertLength(it->second.value, it->second.unit, from)) != current)
    it = origins_.insert_or_assign(key, Origin{current, from}).first;
  return static_cast<float>(ConvertLength(it->second.value, it->second.unit, to));
}

}  // namespace zph
