/*
 * Keeps a list of taken rectangles and hands out places that do not overlap them. A grid of square
 * cells holds indexes into taken_, so Free tests just the rectangles filed under the cells it
 * touches. Whatever is taken earlier wins, so the order of the calls sets the priority.
 */
#include "editor/map/label_placement.h"

#include <algorithm>

#include <cmath>

namespace zph {

template <typename F>
void LabelSpace::ForCells(const QRectF& r, F f) const {
  // Rounded down and not towards zero, so that -10 falls in cell -1 and does not share cell 0 with
  // 10.
  const long long x0 = static_cast<long long>(std::floor(r.left() / kCell));
  const long long x1 = static_cast<long long>(std::floor(r.right() / kCell));
  const long long y0 = static_cast<long long>(std::floor(r.top() / kCell));
  const long long y1 = static_cast<long long>(std::floor(r.bottom() / kCell));
  for (long long x = x0; x <= x1; ++x)
    for (long long y = y0; y <= y1; ++y) f((x << 32) ^ (y & 0xffffffffLL));
}

bool LabelSpace::Free(const QRectF& r, int owner) const {
  bool free = true;
  ForCells(r, [&](long long cell) {
    const auto it = cells_.find(cell);
    if (!free || it == cells_.end()) return;
    for (int i : it->second) {
      const Taken& t = taken_[static_cast<std::size_t>(i)];
      if ((owner < 0 || t.owner != owner) && t.rect.intersects(r)) free = false;
    }
  });
  return free;
}

void LabelSpace::Take(const QRectF& r, int owner) {
  const int index = static_cast<int>(taken_.size());
  taken_.push_back({r, owner});
  ForCells(r, [&](long long cell) { cells_[cell].push_back(index); });
}

std::optional<QRectF> LabelSpace::Place(const LabelRequest& l, int owner) {
  const double gapX = l.preferred.x() - l.square.right();
  // The left places mirror the usual gap: with a square from 100 to 109, a label usually at 113
  // and 20 wide, the gap is 4 and the left edge 100 - 4 - 20 = 76.
  const double right = l.preferred.x(), left = l.square.left() - gapX - l.size.width();
  const double up = l.preferred.y(), down = l.square.bottom() + 1;
  const QRectF candidates[] = {QRectF(QPointF(right, up), l.size), QRectF(QPointF(right, down), l.size),
                               QRectF(QPointF(left, up), l.size), QRectF(QPointF(left, down), l.size)};
  const auto reserved = [this](const QRectF& c) {
    return std::any_of(reserved_.begin(), reserved_.end(), [&](const QRectF& r) { return r.intersects(c); });
  };
  const double gap = l.size.height() / 4;
  for (const QRectF& c : candidates) {
    if (bounds_ && !bounds_->contains(c)) continue;
    if (!Free(c.adjusted(-gap, 0, gap, 0), owner) || reserved(c)) continue;
    // Taken without an owner, so the same receptor's next label keeps off this one too.
    Take(c);
    return c;
  }
  return std::nullopt;
}

bool LabelSpace::KeepMarker(const QRectF& square, int owner) {
  // Tested without an owner, so labels and an earlier square of the same receptor block it as
  // well.
  if (!Free(square)) return false;
  Take(square, owner);
  return true;
}

std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& labels) {
  LabelSpace space;
  std::vector<std::optional<QRectF>> placed;
  placed.reserve(labels.size());
  for (const LabelRequest& l : labels) placed.push_back(space.Place(l));
  return placed;
}

}  // namespace zph
