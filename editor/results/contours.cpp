/*
 * Splits a grid of values into triangles once, in the constructor, and then answers each request
 * for a line or a band from those triangles alone. Lines joins the two points where a level
 * crosses a triangle's sides, and Band clips each triangle first from below and then from above.
 * Both place crossings with Between, so they agree on where a level runs.
 */
#include "editor/results/contours.h"

#include <array>
#include <cmath>

namespace zph {
namespace {

struct Corner {
  QPointF at;
  double value;
};

Corner Between(const Corner& a, const Corner& b, double level) {
  // The two values must differ; callers ensure it by calling only when the ends lie on different
  // sides of the level. From 2 to 6, level 3 lies a quarter of the way.
  const double t = (level - a.value) / (b.value - a.value);
  return {a.at + (b.at - a.at) * t, level};
}

// One Sutherland-Hodgman pass: keeps the part where sign * (value - level) >= 0.
std::vector<Corner> Clip(const std::vector<Corner>& polygon, double level, double sign) {
  std::vector<Corner> out;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const Corner& a = polygon[k];
    const Corner& b = polygon[(k + 1) % polygon.size()];
    // A corner exactly on the level counts as inside for either sign, so bands that share a limit
    // also share that edge.
    const bool aIn = sign * (a.value - level) >= 0;
    const bool bIn = sign * (b.value - level) >= 0;
    if (aIn) out.push_back(a);
    if (aIn != bIn) out.push_back(Between(a, b, level));
  }
  return out;
}

}  // namespace

ContourField::ContourField(const ReceptorGrid& grid, std::vector<double> values) {
  auto vertex = [&](int i, int j) { return Vertex{{grid.xs[i], grid.ys[j]}, values[grid.At(i, j)]}; };
  for (int j = 0; j + 1 < grid.Ny(); ++j) {
    for (int i = 0; i + 1 < grid.Nx(); ++i) {
      // Both triangles use the diagonal from a to c, so their values agree along it.
      const Vertex a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i + 1, j + 1), d = vertex(i, j + 1);
      triangles_.push_back({a, b, c});
      triangles_.push_back({a, c, d});
    }
  }
}

std::vector<QLineF> ContourField::Lines(double level) const {
  std::vector<QLineF> lines;
  for (const Triangle& t : triangles_) {
    std::vector<QPointF> crossings;
    for (int k = 0; k < 3; ++k) {
      const Vertex& a = t[k];
      const Vertex& b = t[(k + 1) % 3];
      // Counting a corner on the level as above gives each triangle no crossings or two, and keeps
      // equal values away from Between's division.
      if ((a.value >= level) == (b.value >= level)) continue;
      crossings.push_back(Between({a.at, a.value}, {b.at, b.value}, level).at);
    }
    if (crossings.size() == 2) lines.emplace_back(crossings[0], crossings[1]);
  }
  return lines;
}

std::vector<QPolygonF> ContourField::Band(double low, double high) const {
  std::vector<QPolygonF> pieces;
  for (const Triangle& t : triangles_) {
    std::vector<Corner> polygon;
    for (const Vertex& v : t) polygon.push_back({v.at, v.value});
    // A triangle with values 0, 4 and 8 cut to the band 2 to 6 becomes a piece with five corners.
    polygon = Clip(Clip(polygon, low, +1), high, -1);
    if (polygon.size() < 3) continue;
    QPolygonF piece;
    for (const Corner& c : polygon) piece << c.at;
    // A triangle that only touches the band at a corner or a side leaves a piece without area,
    // which is dropped.
    if (PolygonArea(piece) > 0) pieces.push_back(piece);
  }
  return pieces;
}

double PolygonArea(const QPolygonF& polygon) {
  double twice = 0;
  for (qsizetype k = 0; k < polygon.size(); ++k) {
    const QPointF& a = polygon[k];
    const QPointF& b = polygon[(k + 1) % polygon.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::fabs(twice) / 2;
}

}  // namespace zph
