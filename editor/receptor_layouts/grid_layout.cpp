#include "editor/receptor_layouts/grid_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "editor/receptor_layouts/layout_checks.h"

namespace zph::layouts {
namespace {

// Points along a side of length `span`; a point within a millionth of a
// spacing of the far edge is taken, as a typed 100 m over 10 m means 11.
double PointsAlong(double span, double spacing) {
  if (!(spacing > 0) || !std::isfinite(span)) return 0;
  return std::floor(span / spacing + 1e-6) + 1;
}

int Capped(double n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

double Cells(const GridLayout& g) {
  return PointsAlong(std::fabs(g.x2 - g.x1), g.spacing) * PointsAlong(std::fabs(g.y2 - g.y1), g.spacing);
}

}  // namespace

int GridColumns(const GridLayout& g) { return Capped(PointsAlong(std::fabs(g.x2 - g.x1), g.spacing)); }
int GridRows(const GridLayout& g) { return Capped(PointsAlong(std::fabs(g.y2 - g.y1), g.spacing)); }

std::vector<gis::NewReceptor> GridReceptors(const GridLayout& g) {
  std::vector<gis::NewReceptor> out;
  const double left = std::min(g.x1, g.x2), bottom = std::min(g.y1, g.y2);
  // A spacing so small that the grid could never fit a job makes nothing.
  if (Cells(g) > 1e6) return out;
  const int columns = GridColumns(g), rows = GridRows(g);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col)
      out.push_back({"G" + std::to_string(row + 1) + "-" + std::to_string(col + 1),
                     left + col * g.spacing, bottom + row * g.spacing, g.height});
  return out;
}

std::string GridProblem(const GridLayout& g, const JobModel& job) {
  if (!(g.spacing > 0)) return "The spacing must be greater than 0.";
  const double cells = Cells(g);
  const std::string room = "; the job has room for " + std::to_string(gis::FreeReceptorSlots(job)) + " more" +
                           gis::LargeJobRoom(job, "receptors") + ".";
  if (cells > 1e6) return "The grid adds more than a million receptors" + room;
  if (cells > gis::FreeReceptorSlots(job))
    return "The grid " + AddsText(static_cast<std::size_t>(cells)) + room;
  return LayoutProblem(GridReceptors(g), job);
}

}  // namespace zph::layouts
