// Receptor numbers on the map never cover one another: crowded receptors
// take the other places round their squares, and a number with no free
// place is left out.
#include <gtest/gtest.h>

#include "editor/map/label_placement.h"

namespace zph {
namespace {

TEST(MapLabels, CrowdedNumbersTakeTheOtherPlacesOrAreLeftOut) {
  // Squares 10 px wide at (100..110, 100..110); numbers 8 x 12 px, usually
  // 4 px right of the square and 14 px above it.
  const QRectF square(100, 100, 10, 10);
  const LabelRequest same{square, QPointF(114, 86), QSizeF(8, 12)};
  const LabelRequest apart{QRectF(300, 300, 10, 10), QPointF(314, 286), QSizeF(8, 12)};
  const auto placed = PlaceLabels({same, same, same, same, same, apart});
  ASSERT_EQ(placed.size(), 6u);
  const QRectF expected[] = {
      QRectF(114, 86, 8, 12),   // upper right, the usual place
      QRectF(114, 111, 8, 12),  // lower right: just under the square
      QRectF(88, 86, 8, 12),    // upper left: 4 px left of the square
      QRectF(88, 111, 8, 12),   // lower left
  };
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(placed[i].has_value()) << i;
    EXPECT_EQ(*placed[i], expected[i]) << i;
  }
  EXPECT_FALSE(placed[4].has_value());  // no room left: not drawn over another
  ASSERT_TRUE(placed[5].has_value());
  EXPECT_EQ(*placed[5], QRectF(314, 286, 8, 12));
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j)
      if (placed[i] && placed[j]) EXPECT_FALSE(placed[i]->intersects(*placed[j])) << i << " " << j;
}

}  // namespace
}  // namespace zph
