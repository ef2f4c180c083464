// The map on the Receptor Positions page: drawing, the zoom gesture, the
// coordinate read-out.
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include <gtest/gtest.h>

#include "editor/map/map_picture.h"
#include "job_test_support.h"
#include "window_test_support.h"

namespace zph::testing {
namespace {

// The window with its map pinned at the 400 x 400 pixels these tests
// measure in (the map grows with the window otherwise).
struct MapWindow : MainWindowHarness {
  MapWindow() {
    window->picMap()->setFixedSize(400, 400);
    window->DrawMap();
  }
};

// Receptors at (0, 0) and (100, 100), a link across from (0, 100) to
// (100, 0). On the 400 x 400 picture the full view is 120 wide from X -10
// and 120 high down from Y 110: 10/3 pixels per unit.
struct MapHarness : MapWindow {
  MapHarness() {
    job.NRECP = 2;
    job.Receptor(1).InUse = true;
    job.Receptor(2).XR = 100;
    job.Receptor(2).YR = 100;
    job.Receptor(2).InUse = true;
    job.NLINK = 1;
    job.Link(1).YL1 = 100;
    job.Link(1).XL2 = 100;
    job.Link(1).InUse = true;
    window->ReadData();
    ClickTab(5);
  }
  MapPicture* map() { return window->picMap(); }
};

void ExpectScale(const MapScale& s, double left, double top, double width, double height) {
  EXPECT_NEAR(s.left, left, 1e-9);
  EXPECT_NEAR(s.top, top, 1e-9);
  EXPECT_NEAR(s.width, width, 1e-9);
  EXPECT_NEAR(s.height, height, 1e-9);
}

bool AnyPixelNear(const QImage& image, QPoint at, QRgb colour) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (image.pixel(at + QPoint(dx, dy)) == colour) return true;
  return false;
}

TEST(MapDrawTest, EmptyJobLeavesABlankPicture) {
  MapWindow h;
  const QImage& image = h.w().picMap()->Image();
  ASSERT_EQ(image.size(), QSize(400, 400));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), MapPicture::kBackground) << x << "," << y;
}

TEST(MapDrawTest, DrawsReceptorsAndLinks) {
  MapHarness h;
  ExpectScale(h.map()->Scale(), -10, 110, 120, -120);
  const QImage& image = h.map()->Image();
  // Receptor 1 at pixel (33.3, 366.7), link midpoint (50, 50) at (200, 200).
  EXPECT_EQ(image.pixel(33, 366), MapPicture::kReceptorColour);
  EXPECT_TRUE(AnyPixelNear(image, {200, 200}, MapPicture::kLinkColour));
  EXPECT_EQ(image.pixel(300, 100), MapPicture::kBackground);

  // Receptor 2 at (100, 100), pixel (366.7, 33.3): d = 1.2 units and k = -1,
  // so its square reaches 4 pixels each way, and its number starts at
  // (XR + 2d, YR + kd + 3|k|d) = (102.4, 102.4), pixel (374.7, 25.3).
  EXPECT_EQ(image.pixel(364, 31), MapPicture::kReceptorColour);
  EXPECT_EQ(image.pixel(369, 36), MapPicture::kReceptorColour);
  EXPECT_EQ(image.pixel(361, 33), MapPicture::kBackground);
  EXPECT_EQ(image.pixel(366, 39), MapPicture::kBackground);
  int numberLeft = 400, numberTop = 400, numberBottom = -1;
  for (int y = 0; y < 80; ++y)
    for (int x = 372; x < 400; ++x)
      if (image.pixel(x, y) == MapPicture::kReceptorColour) {
        numberLeft = std::min(numberLeft, x);
        numberTop = std::min(numberTop, y);
        numberBottom = std::max(numberBottom, y);
      }
  EXPECT_GE(numberLeft, 374);
  EXPECT_LE(numberLeft, 380);
  EXPECT_GE(numberTop, 25);
  EXPECT_LT(numberBottom, 25 + QFontMetrics(QFont()).height());
}

// Rows fill in any order, so the slots in use need not be the first ones.
TEST(MapDrawTest, DrawsTheSlotsInUse) {
  MapWindow h;
  h.job.NRECP = 1;
  h.job.Receptor(3).XR = 10;
  h.job.Receptor(3).YR = 10;
  h.job.Receptor(3).InUse = true;
  h.job.NLINK = 1;
  h.job.Link(2).XL2 = 100;
  h.job.Link(2).YL2 = 100;
  h.job.Link(2).InUse = true;
  h.window->DrawMap();
  // Extent 0..100 both ways: (10, 10) is pixel (66.7, 333.3); slot 1's
  // default (0, 0) holds no receptor, only the link's end.
  const QImage& image = h.window->picMap()->Image();
  EXPECT_EQ(image.pixel(66, 333), MapPicture::kReceptorColour);
  EXPECT_TRUE(AnyPixelNear(image, {200, 200}, MapPicture::kLinkColour));
  EXPECT_NE(image.pixel(36, 366), MapPicture::kReceptorColour);
}

TEST(MapZoomTest, DragInEitherDirectionGivesTheSameViewAndRightClickRestores) {
  MapHarness h;
  // Pixels (100, 100) and (300, 300) are (20, 80) and (80, 20): a 60 x 60
  // area, shown 72 x 72 around its centre.
  h.Drag({100, 100}, {300, 300});
  ASSERT_TRUE(h.map()->Zoomed());
  EXPECT_NEAR(h.map()->ZoomRectangle().xmin, 20, 1e-9);
  EXPECT_NEAR(h.map()->ZoomRectangle().ymax, 80, 1e-9);
  ExpectScale(h.map()->Scale(), 14, 86, 72, -72);

  h.RightClick({10, 10});
  EXPECT_FALSE(h.map()->Zoomed());
  ExpectScale(h.map()->Scale(), -10, 110, 120, -120);

  h.Drag({300, 300}, {100, 100});
  ASSERT_TRUE(h.map()->Zoomed());
  ExpectScale(h.map()->Scale(), 14, 86, 72, -72);

  h.RightClick({10, 10});
  h.RightClick({10, 10});  // without a zoom: only a redraw
  ExpectScale(h.map()->Scale(), -10, 110, 120, -120);

  // Loading a job always shows it whole.
  h.Drag({100, 100}, {300, 300});
  h.window->ReadData();
  EXPECT_FALSE(h.map()->Zoomed());
}

TEST(MapZoomTest, ARectangleEndingNearXZeroStillZooms) {
  MapHarness h;
  // Pixel 33 is X = -0.1.
  h.Drag({150, 150}, {33, 300});
  EXPECT_TRUE(h.map()->Zoomed());
  EXPECT_NEAR(h.map()->ZoomRectangle().xmin, -0.1, 1e-9);
}

TEST(MapZoomTest, RubberRectangleIsErasedAsItMoves) {
  MapHarness h;
  const QImage before = h.map()->Image();
  h.MapMouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  h.MapMouse(QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::LeftButton);
  auto bottomEdgeChanged = [&] {
    const QImage& now = h.map()->Image();
    for (int y = 298; y <= 302; ++y)
      for (int x = 210; x <= 290; ++x)
        if (now.pixel(x, y) != before.pixel(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(bottomEdgeChanged());
  h.MapMouse(QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(bottomEdgeChanged());
  h.MapMouse(QEvent::MouseButtonRelease, {200, 200}, Qt::LeftButton, Qt::NoButton);
}

// The full view is 120 wide: the scale bar is a round 20 (nearest of 1, 2
// and 5 times a power of ten to a quarter of the width), 20 x 400 / 120 =
// 66.7 pixels, ending 10 pixels from the right, 8 from the bottom.
TEST(MapDrawTest, AScaleBarInTheLowerRightCorner) {
  MapHarness h;
  const QImage& image = h.map()->Image();
  EXPECT_EQ(image.pixel(380, 392), MapPicture::kReceptorColour);
  EXPECT_EQ(image.pixel(335, 392), MapPicture::kReceptorColour);
  EXPECT_EQ(image.pixel(320, 392), MapPicture::kBackground);
  EXPECT_EQ(image.pixel(395, 392), MapPicture::kBackground);
}

TEST(MapZoomTest, PointerReadOut) {
  MapHarness h;
  h.MapMouse(QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(h.window->lblCoords()->text(), "X = 50.0 m    Y = 50.0 m");
  h.MapMouse(QEvent::MouseMove, {0, 400}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(h.window->lblCoords()->text(), "X = -10.0 m    Y = -10.0 m");
}

}  // namespace
}  // namespace zph::testing
