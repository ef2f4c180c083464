#include "editor/units/typed_lengths.h"

#include <cassert>
#include <cmath>

#include "model/deck/site_line.h"

namespace zph {

namespace {

// The model reads a job in feet by multiplying each length by SCALE as a
// 32-bit float, SCALE being the text 0.3048 of the site line as its column
// decoder reads it (a few units in the last place above 0.3048f).
float ModelFeetScale() {
  static const float scale = kestrel::ParseSiteLine("0.3048").values.Z0;
  return scale;
}

float ModelMetres(float feet) { return feet * ModelFeetScale(); }

}  // namespace

float ConvertLength(float value, LengthUnit from, LengthUnit to) {
  if (from == to) return value;
  if (to == LengthUnit::Metres) return ModelMetres(value);
  // The foot value nearest metres / 0.3048 that the model reads back as
  // these very metres, where one of the floats next to it does.
  const float nearest = static_cast<float>(static_cast<double>(value) / ModelFeetScale());
  const float up = std::nextafter(nearest, INFINITY), down = std::nextafter(nearest, -INFINITY);
  for (float candidate : {nearest, up, down, std::nextafter(up, INFINITY), std::nextafter(down, -INFINITY)})
    if (ModelMetres(candidate) == value) return candidate;
  return nearest;
}

TypedLengths::Key TypedLengths::SlotKey(int table, int slot, int col) {
  assert(slot >= 1 && col >= 0 && col < 256);
  return Key(table) << 40 | Key(slot) << 8 | Key(col);
}

float TypedLengths::Convert(Key key, float current, LengthUnit from, LengthUnit to) {
  auto it = origins_.find(key);
  if (it == origins_.end() || ConvertLength(it->second.value, it->second.unit, from) != current)
    it = origins_.insert_or_assign(key, Origin{current, from}).first;
  return ConvertLength(it->second.value, it->second.unit, to);
}

}  // namespace zph
