// TypedLengths: the lengths of a job as the user typed them or the job file
// held them, with the unit they were given in, so that converting between
// metres and feet never drifts: every conversion starts from that origin,
// and any number of round trips gives back the very numbers first given.
//
// A length is known by a key (AltitudeKey, ReceptorKey, LinkKey: the slot
// and the grid column of its value, apart for every slot a job can have). Convert
// takes the value the job holds now in unit `from`; when it is still the one
// the origin converts to, the origin is used, otherwise (the user typed a new
// value, a file or an import set it) the value now held becomes the origin.
// So the record needs no hook in the places that change lengths.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace zph {

enum class LengthUnit { Metres, Feet };

// A foot is 0.3048 m exactly, as the model reads a job in feet: the same
// factor both ways, so a converted job puts every receptor and link where
// the job in the other unit has it.
inline constexpr double kMetresPerFoot = 0.3048;

// `value` in `to`: feet become metres as the model turns them into metres
// (the 32-bit product with SCALE 0.3048 as its site line reads it), and
// metres become the foot value, next to metres / 0.3048, that the model reads
// back as these very metres; so a converted job puts every receptor and link
// where the job in the other unit has it, to the last bit where a 32-bit
// value of feet can say it (else to the nearest one).
float ConvertLength(float value, LengthUnit from, LengthUnit to);

class TypedLengths {
 public:
  using Key = std::uint64_t;
  static Key AltitudeKey() { return 0; }
  // Preconditions: slot >= 1, 0 <= col < 256.
  static Key ReceptorKey(int r, int col) { return SlotKey(1, r, col); }
  static Key LinkKey(int l, int col) { return SlotKey(2, l, col); }

  // The value of `key` in `to`, from its origin.
  float Convert(Key key, float current, LengthUnit from, LengthUnit to);

 private:
  struct Origin {
    float value;
    LengthUnit unit;
  };
  static Key SlotKey(int table, int slot, int col);
  std::unordered_map<Key, Origin> origins_;
};

}  // namespace zph
