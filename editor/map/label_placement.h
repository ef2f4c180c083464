// Where the map writes receptor numbers so that none covers another. Each
// label tries four places around its receptor's square in turn: upper right
// (where the number has always stood), lower right, upper left, lower left,
// and takes the first that no label placed before it covers; a label with
// no free place is left out rather than drawn over another.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace zph {

struct LabelRequest {
  QRectF square;     // the receptor's square, in pixels
  QPointF preferred;  // top-left corner of the label at its usual place
  QSizeF size;        // the label's text size
};

std::vector<std::optional<QRectF>> PlaceLabels(const std::vector<LabelRequest>& labels);

}  // namespace zph
