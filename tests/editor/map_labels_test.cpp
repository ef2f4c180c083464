// Receptor numbers on the map never cover one another: crowded receptors
// take the other places round their squares, and a number with no free
// place is left out; no label lies over another receptor's marker, and
// crowded markers thin out until the map is zoomed in on them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "editor/job/job_model.h"
#include "editor/map/label_placement.h"
#include "editor/map/map_overlay.h"
#include "editor/map/map_picture.h"
#include "editor/map/map_scale.h"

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

// A label keeps off other receptors' markers, not off its own.
TEST(MapLabels, LabelsKeepOffOtherMarkers) {
  LabelSpace space;
  const QRectF mine(100, 100, 10, 10), other(114, 86, 10, 10);  // on my number's usual place
  ASSERT_TRUE(space.KeepMarker(mine, 1));
  ASSERT_TRUE(space.KeepMarker(other, 2));
  EXPECT_FALSE(space.KeepMarker(QRectF(105, 105, 10, 10), 3));  // over marker 1: thinned out
  const std::optional<QRectF> placed = space.Place({mine, QPointF(114, 86), QSizeF(8, 12)}, 1);
  ASSERT_TRUE(placed.has_value());
  EXPECT_EQ(*placed, QRectF(114, 111, 8, 12));  // below right: above right is taken
  EXPECT_FALSE(placed->intersects(other));
}

// The out-of-date stamp's place: markers under it stay, labels move off it,
// and one with no place clear of it is left out.
TEST(MapLabels, LabelsKeepClearOfTheStamp) {
  LabelSpace space;
  space.Reserve(QRectF(0, 0, 300, 40));
  const QRectF under(100, 30, 10, 10), alone(200, 10, 10, 10);
  EXPECT_TRUE(space.KeepMarker(under, 1));
  EXPECT_TRUE(space.KeepMarker(alone, 2));
  const std::optional<QRectF> moved = space.Place({under, QPointF(114, 16), QSizeF(8, 12)}, 1);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(*moved, QRectF(114, 41, 8, 12));  // below right, clear of the stamp
  EXPECT_FALSE(space.Place({alone, QPointF(214, -4), QSizeF(8, 12)}, 2).has_value());  // all four under it
}

// Numbers side by side keep a gap of a quarter of their height, so that 715
// and 801 never read as 715801; a number that would leave the picture takes
// a place inside it. Labels 8 x 12 px (a gap of 3 px), the first at its
// usual place (114..122, 86..98).
TEST(MapLabels, NumbersKeepAGapAndStayInThePicture) {
  const struct {
    QRectF square;
    QPointF preferred;
    QRectF expected;
  } cases[] = {
      {QRectF(110, 100, 10, 10), QPointF(124, 86), QRectF(124, 111, 8, 12)},  // 2 px after it: below instead
      {QRectF(112, 100, 10, 10), QPointF(126, 86), QRectF(126, 86, 8, 12)},   // 4 px after it: its usual place
      {QRectF(390, 100, 10, 10), QPointF(404, 86), QRectF(378, 86, 8, 12)},   // past the right edge: on the left
  };
  for (const auto& c : cases) {
    LabelSpace space;
    space.Bound(QRectF(0, 0, 400, 400));
    ASSERT_TRUE(space.Place({QRectF(100, 100, 10, 10), QPointF(114, 86), QSizeF(8, 12)}));
    const std::optional<QRectF> placed = space.Place({c.square, c.preferred, QSizeF(8, 12)});
    ASSERT_TRUE(placed.has_value()) << c.square.x();
    EXPECT_EQ(*placed, c.expected) << c.square.x();
  }
}

// The place the map keeps clear (its scale bar's) holds no receptor number:
// the number drawn there without it moves elsewhere.
TEST(MapLabels, NumbersKeepOffThePlaceKeptClear) {
  JobModel job;
  job.Receptor(1).InUse = true;
  job.NRECP = 1;
  const MapScale scale = MapScale::Fit(*JobExtent(job), 200, 200);
  auto draw = [&](const QRectF& keepClear) {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter p(&picture);
    DrawMapContent(p, scale, QSizeF(200, 200), job, nullptr, keepClear);
    return picture;
  };
  // The number's pixels: those of the receptor's colour off its square, which lies at the centre.
  auto numberPixels = [](const QImage& picture) {
    QRect box;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (picture.pixel(x, y) == MapPicture::kReceptorColour && (std::abs(x - 100) > 3 || std::abs(y - 100) > 3))
          box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect usual = numberPixels(draw(QRectF()));
  ASSERT_FALSE(usual.isEmpty());
  const QRect moved = numberPixels(draw(QRectF(usual)));
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_FALSE(moved.intersects(usual)) << usual.x() << "," << usual.y() << " " << moved.x() << "," << moved.y();
}

// Four hundred receptors 1 m apart beside a 1 km road: the whole view draws
// those that fit without overlapping, a view zoomed to a 30 m square all.
TEST(MapLabels, CrowdedMarkersThinOutUntilZoomedIn) {
  JobModel job;
  job.SetLarge(true);
  job.Link(1).XL1 = -500;
  job.Link(1).XL2 = 500;
  job.Link(1).WL = 10;
  job.Link(1).InUse = true;
  job.NLINK = 1;
  int n = 0;
  for (int i = 0; i < 20; ++i)
    for (int k = 0; k < 20; ++k) {
      ReceptorRecord& r = job.Receptor(++n);
      r.XR = static_cast<float>(i);
      r.YR = static_cast<float>(10 + k);
      r.InUse = true;
    }
  job.NRECP = static_cast<std::int16_t>(n);
  QImage picture(400, 400, QImage::Format_RGB32);
  auto drawn = [&](const MapExtent& view) {
    QPainter p(&picture);
    LabelSpace space;
    return DrawJobReceptors(p, MapScale::Fit(view, 400, 400), QSizeF(400, 400), job, space);
  };
  const int whole = drawn(*JobExtent(job));
  EXPECT_GT(whole, 0);
  EXPECT_LT(whole, 20);  // markers 8 px wide, receptors 0.4 px apart
  EXPECT_EQ(drawn({-5, 25, 5, 35}), n);  // 11 px apart: every one
}

}  // namespace
}  // namespace zph
