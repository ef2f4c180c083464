/*
 * Evaluates the lines of one table at log10(z0), either a single one for a given class or all six
 * in search of the nearest to 1/L.
 */
#include "model/met/stability_class.h"

#include <cmath>

#include "model/math/portable_math.h"

namespace kestrel::met {
namespace {

struct GolderLine {
  double a, b;
};
constexpr GolderLine kLines[6] = {{-0.096, 0.029}, {-0.037, 0.029}, {-0.002, 0.018},
                                  {0.0, 0.0},      {0.004, -0.018}, {0.035, -0.036}};

double Log10(float z0) { return pm::Log(static_cast<double>(z0)) / pm::Log(10.0); }

}  // namespace

double GolderInverseLength(int clas, float z0) {
  const GolderLine& line = kLines[clas - 1];
  return line.a + line.b * Log10(z0);
}

// With L = -10 and z0 = 0.1, 1/L is -0.1; line A gives -0.125 and B -0.066, so A is nearer and the
// result is 1.
int GolderClass(float L, float z0) {
  const double inverse = 1.0 / static_cast<double>(L);
  const double x = Log10(z0);
  int best = 1;
  double nearest = INFINITY;
  for (int k = 1; k <= 6; ++k) {
    const double distance = std::fabs(inverse - (kLines[k - 1].a + kLines[k - 1].b * x));
    // The rising k and the <= together give a tie to the more stable class.
    if (distance <= nearest) {
      nearest = distance;
      best = k;
    }
  }
  return best;
}

}  // namespace kestrel::met
