/*
 * Recovers the rows and columns of a lattice from a loose list of points, in any order. Distinct
 * builds the two axes, then Slot finds each point's place on them, and the point's index is stored
 * at that crossing. Any mismatch gives up with no grid.
 */
#include "editor/results/receptor_grid.h"

#include <algorithm>
#include <cmath>

namespace zph {
namespace {

// The distinct values, merged where closer than `tolerance`.
std::vector<double> Distinct(std::vector<double> values, double tolerance) {
  std::sort(values.begin(), values.end());
  std::vector<double> out;
  for (double v : values)
    if (out.empty() || v - out.back() > tolerance) out.push_back(v);
  return out;
}

int Slot(const std::vector<double>& axis, double v, double tolerance) {
  const auto it = std::lower_bound(axis.begin(), axis.end(), v - tolerance);
  if (it == axis.end() || std::fabs(*it - v) > tolerance) return -1;
  return static_cast<int>(it - axis.begin());
}

}  // namespace

std::optional<ReceptorGrid> FindReceptorGrid(const std::vector<QPointF>& points) {
  if (points.size() < static_cast<std::size_t>(kMinGridSide * kMinGridSide)) return std::nullopt;
  std::vector<double> x, y;
  for (const QPointF& p : points) {
    x.push_back(p.x());
    y.push_back(p.y());
  }
  const auto [xmin, xmax] = std::minmax_element(x.begin(), x.end());
  const auto [ymin, ymax] = std::minmax_element(y.begin(), y.end());
  // An area 1000 wide gives a tolerance of 0.001. The tiny floor keeps it above zero when all
  // points coincide.
  const double tolerance = 1e-6 * std::max({*xmax - *xmin, *ymax - *ymin, 1e-30});

  ReceptorGrid grid;
  grid.xs = Distinct(x, tolerance);
  grid.ys = Distinct(y, tolerance);
  if (grid.Nx() < kMinGridSide || grid.Ny() < kMinGridSide) return std::nullopt;
  // With as many points as crossings and no crossing used twice, as checked below, none can be
  // left empty.
  if (grid.xs.size() * grid.ys.size() != points.size()) return std::nullopt;
  grid.at.assign(points.size(), -1);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int i = Slot(grid.xs, points[k].x(), tolerance);
    const int j = Slot(grid.ys, points[k].y(), tolerance);
    int& cell = grid.at[static_cast<std::size_t>(j) * grid.xs.size() + i];
    if (cell >= 0) return std::nullopt;  // two receptors at one crossing
    cell = static_cast<int>(k);
  }
  return grid;
}

}  // namespace zph
