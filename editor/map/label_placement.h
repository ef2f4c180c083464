// Where the map writes receptor numbers and values so that none covers
// another, and which receptor markers it draws when they crowd.
//
// Each label tries four places around its receptor's square in turn: its
// usual place, below it, and the same two on the left, and takes the first
// inside the picture that no label placed before it covers and no other
// receptor's marker lies under, with a gap of a quarter of its height to
// either side (numbers side by side, 715 and 801, never read as 715801); a
// label with no free place is left out rather than drawn over another. Markers are thinned the same way: a marker that would overlap one
// already drawn is left out, so a crowded map shows as many receptors as fit
// at its zoom, and zooming in shows the rest.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <unordered_map>
#include <vector>

namespace zph {

struct LabelRequest {
  QRectF square;     // the receptor's square, in pixels
  QPointF preferred;  // top-left corner of the label at its usual place
  QSizeF size;        // the label's text size
};

// The rectangles taken on a picture so far, each with its owner (a
// receptor's number; labels are owned by no receptor, -1).
class LabelSpace {
 public:
  // Whether `r` meets nothing taken but what `owner` took itself.
  bool Free(const QRectF& r, int owner = -1) const;
  void Take(const QRectF& r, int owner = -1);
  // The first free place of `label` around its receptor `owner`, taken; or
  // nullopt, with nothing taken.
  std::optional<QRectF> Place(const LabelRequest& label, int owner = -1);
  // A marker is kept, and its square taken, when it overlaps no marker kept
  // before.
  bool KeepMarker(const QRectF& square, int owner);
  // A place kept for text written over the map (a stamp, the scale bar):
  // labels avoid it, markers do not.
  void Reserve(const QRectF& r) { reserved_.push_back(r); }
  // The picture: labels stay inside it. Unbounded until set.
  void Bound(const QRectF& picture) { bounds_ = picture; }

 private:
  struct Taken {
    QRectF rect;
    int owner;
  };
  static constexpr double kCell = 32;  // pixels
  template <typename F>
  void ForCells(const QRectF& r, F f) const;
  std::vector<Taken> taken_;
  std::vector<QRectF> reserved_;
  std::optional<QRectF> bounds_;
  std::unordered_map<long long, std::vector<int>> cells_;
};

// The labels placed in order in a picture with nothing else on it.
std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& labels);

}  // namespace zph
