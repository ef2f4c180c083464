// TypedLengths: the lengths of a job as the user typed them or the job file
// held them, with the unit they were given in, so that converting between
// metres and feet never drifts: every conversion starts from that origin,
// and any number of round trips gives back the very numbers first given.
//
// A length is known by a key (AltitudeKey, ReceptorKey, LinkKey). Convert
// takes the value the job holds now in unit `from`; when it is still the one
// the origin converts to, the origin is used, otherwise (the user typed a new
// value, a file or an import set it) the value now held becomes the origin.
// So the record needs no hook in the places that change lengths.
#pragma once

#include <unordered_map>

namespace zph {

enum class LengthUnit { Metres, Feet };

// The factors the program has always used, as its help gives them.
inline constexpr double kMetresToFeetFactor = 3.281;
inline constexpr double kFeetToMetresFactor = 0.3048;

double ConvertLength(double value, LengthUnit from, LengthUnit to);

class TypedLengths {
 public:
  static int AltitudeKey() { return 0; }
  static int ReceptorKey(int r, int field) { return 1000 + r * 10 + field; }  // X, Y, Z = 0, 1, 2
  static int LinkKey(int l, int field) { return 2000 + l * 10 + field; }      // XL1 .. MIXWB = 0..7

  // The value of `key` in `to`, from its origin.
  float Convert(int key, float current, LengthUnit from, LengthUnit to);

 private:
  struct Origin {
    double value;
    LengthUnit unit;
  };
  std::unordered_map<int, Origin> origins_;
};

}  // namespace zph
