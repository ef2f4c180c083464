/*
 * Cleans, measures and thins polylines. Simplify repeatedly removes the vertex nearest the segment
 * between its current neighbours, measuring again after each removal because the neighbours
 * change. SegmentCount supplies the number it holds against the limit.
 */
#include "editor/gis/polyline_split.h"

#include <cmath>
#include <limits>

namespace zph::gis {

Polyline WithoutRepeats(const Polyline& line) {
  Polyline out;
  // Only neighbours are compared, so a closed ring keeps its final vertex.
  for (const Vertex& v : line)
    if (out.empty() || !(out.back() == v)) out.push_back(v);
  return out;
}

double Length(const Polyline& line) {
  double sum = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    sum += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  return sum;
}

int SegmentCount(const std::vector<Polyline>& lines) {
  int n = 0;
  for (const Polyline& l : lines) n += l.size() > 1 ? static_cast<int>(l.size()) - 1 : 0;
  return n;
}

double DistanceToSegment(Vertex p, Vertex a, Vertex b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Coinciding ends would divide by zero; t = 0 then measures to a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Clamping keeps to the segment: from (13,4) to (0,0)-(10,0) the distance is 5, not 4.
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool Simplify(std::vector<Polyline>& lines, double tolerance, int maxSegments) {
  int count = SegmentCount(lines);
  for (;;) {
    // The straightest interior vertex of all lines; the first one on a tie,
    // so the result never depends on anything but the input.
    double best = std::numeric_limits<double>::infinity();
    Polyline* bestLine = nullptr;
    std::size_t bestIndex = 0;
    for (Polyline& l : lines)
      for (std::size_t i = 1; i + 1 < l.size(); ++i) {
        const double d = DistanceToSegment(l[i], l[i - 1], l[i + 1]);
        if (d < best) best = d, bestLine = &l, bestIndex = i;
      }
    const bool tooMany = maxSegments >= 0 && count > maxSegments;
    if (bestLine == nullptr) return !tooMany;
    // Being over the limit overrides the tolerance; a negative limit never does.
    if (!(best <= tolerance) && !tooMany) return true;
    bestLine->erase(bestLine->begin() + static_cast<std::ptrdiff_t>(bestIndex));
    --count;
  }
}

}  // namespace zph::gis
