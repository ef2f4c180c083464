// Contour lines and filled bands of values known at the crossings of a
// receptor grid. Each grid cell is cut along its rising diagonal into two
// triangles and the value taken as linear over each triangle, so lines and
// bands agree exactly, neighbouring cells meet without gaps, and a saddle
// cell needs no guess. Coordinates are the grid's own (map units).
#pragma once

#include <QLineF>
#include <QPolygonF>

#include <array>

#include <vector>

#include "editor/results/receptor_grid.h"

namespace zph {

// `values[k]` belongs to the k-th point given to FindReceptorGrid.
class ContourField {
 public:
  ContourField(const ReceptorGrid& grid, std::vector<double> values);

  // The segments where the value equals `level`.
  std::vector<QLineF> Lines(double level) const;
  // The pieces of the area where low <= value <= high, one polygon each.
  std::vector<QPolygonF> Band(double low, double high) const;

 private:
  struct Vertex {
    QPointF at;
    double value;
  };
  using Triangle = std::array<Vertex, 3>;
  std::vector<Triangle> triangles_;
};

// The area of a simple polygon (shoelace), always positive.
double PolygonArea(const QPolygonF& polygon);

}  // namespace zph
