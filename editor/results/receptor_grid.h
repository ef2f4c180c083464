// Whether a report's receptors form a grid the map can draw contours over:
// at least three distinct X positions and three distinct Y positions, and a
// receptor at every crossing of them, exactly one each (a rectilinear
// lattice; the spacing may vary). Positions closer than a millionth of the
// area's size count as the same, so generated grids with rounding in their
// last digit still qualify.
#pragma once

#include <QPointF>

#include <optional>
#include <vector>

namespace zph {

struct ReceptorGrid {
  std::vector<double> xs, ys;  // ascending
  std::vector<int> at;         // at[j * xs.size() + i]: index into the points given
  int Nx() const { return static_cast<int>(xs.size()); }
  int Ny() const { return static_cast<int>(ys.size()); }
  int At(int i, int j) const { return at[static_cast<std::size_t>(j) * xs.size() + i]; }
};

inline constexpr int kMinGridSide = 3;

std::optional<ReceptorGrid> FindReceptorGrid(const std::vector<QPointF>& points);

}  // namespace zph
