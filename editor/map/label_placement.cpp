/*
 * Picks a free rectangle for each label in request order, so earlier labels win. The result has
 * one entry per request, empty where nothing fitted, so callers can match by index.
 */
#include "editor/map/label_placement.h"

namespace zph {

std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& labels) {
  std::vector<std::optional<QRectF>> placed;
  std::vector<QRectF> taken;
  for (const LabelRequest& l : labels) {
    const double gapX = l.preferred.x() - l.square.right();
    // Mirrors the right-hand gap: a square from 10 to 20 with its label at 25 has gap 5, so a
    // label 12 wide runs from -7 to 5.
    const double right = l.preferred.x(), left = l.square.left() - gapX - l.size.width();
    const double up = l.preferred.y(), down = l.square.bottom() + 1;
    const QRectF candidates[] = {QRectF(QPointF(right, up), l.size), QRectF(QPointF(right, down), l.size),
                                 QRectF(QPointF(left, up), l.size), QRectF(QPointF(left, down), l.size)};
    std::optional<QRectF> chosen;
    for (const QRectF& c : candidates) {
      bool free = true;
      for (const QRectF& t : taken) free = free && !c.intersects(t);
      if (free) {
        chosen = c;
        break;
      }
    }
    if (chosen) taken.push_back(*chosen);
    placed.push_back(chosen);
  }
  return placed;
}

}  // namespace zph
