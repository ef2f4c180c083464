#include "editor/map/map_scale.h"

#include <gtest/gtest.h>

#include "editor/job/job_model.h"

namespace zph {
namespace {

struct FitCase {
  const char* what;
  MapExtent area;
  double picW, picH;
  double left, top, width, height, marker;
};

TEST(MapScaleTest, FitsTheAreaIntoThePicture) {
  const FitCase cases[] = {
      // W = H = 0: one unit each way around the point.
      {"one receptor", {5, 5, 7, 7}, 400, 400, 4.5, 7.5, 1, -1, 0.01},
      // W = 0 only: as wide as it is high, 12 x 12 around (3, 5).
      {"two receptors on one X", {3, 3, 0, 10}, 400, 400, -3, 11, 12, -12, 0.12},
      // H = 0 only: a 100 m road alone shows 120 m each way, on a wide picture 240 m across.
      {"horizontal link", {0, 100, 0, 0}, 400, 400, -10, 60, 120, -120, 1.2},
      {"vertical link, wide picture", {0, 0, -200, 200}, 400, 200, -480, 240, 960, -480, 9.6},
      // Picture relatively taller than the area: width sets the scale.
      {"wide area", {0, 100, 0, 50}, 200, 200, -10, 85, 120, -120, 1.2},
      // Picture relatively wider: height sets it (equal ratios land here).
      {"square area, wide picture", {0, 100, 0, 100}, 400, 200, -70, 110, 240, -120, 2.4},
      {"square area, square picture", {0, 100, 0, 100}, 400, 400, -10, 110, 120, -120, 1.2},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MapScale s = MapScale::Fit(c.area, c.picW, c.picH);
    EXPECT_DOUBLE_EQ(s.left, c.left);
    EXPECT_DOUBLE_EQ(s.top, c.top);
    EXPECT_DOUBLE_EQ(s.width, c.width);
    EXPECT_DOUBLE_EQ(s.height, c.height);
    EXPECT_DOUBLE_EQ(s.marker, c.marker);
  }
}

TEST(MapScaleTest, PixelsAndUserCoordinatesAgree) {
  const MapScale s = MapScale::Fit({0, 100, 0, 100}, 400, 400);  // left -10, top 110, 120 x -120
  EXPECT_DOUBLE_EQ(s.UserX(200, 400), 50);
  EXPECT_DOUBLE_EQ(s.UserY(200, 400), 50);
  EXPECT_DOUBLE_EQ(s.UserY(0, 400), 110);
  EXPECT_DOUBLE_EQ(s.PixelX(-10, 400), 0);
  EXPECT_DOUBLE_EQ(s.PixelY(-10, 400), 400);
}

TEST(MapScaleTest, ExtentCoversTheSlotsInUseOnly) {
  JobModel job;
  EXPECT_FALSE(JobExtent(job).has_value());

  // A slot not in use does not pull the area towards its default (0, 0).
  job.Receptor(3).XR = 40;
  job.Receptor(3).YR = 60;
  job.Receptor(3).InUse = true;
  job.NRECP = 1;
  std::optional<MapExtent> e = JobExtent(job);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->xmin, 40);
  EXPECT_EQ(e->xmax, 40);
  EXPECT_EQ(e->ymin, 60);
  EXPECT_EQ(e->ymax, 60);

  LinkRecord& link = job.Link(1);
  link.XL1 = -20;
  link.YL1 = 80;
  link.XL2 = 10;
  link.YL2 = -5;
  link.InUse = true;
  job.NLINK = 1;
  e = JobExtent(job);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->xmin, -20);
  EXPECT_EQ(e->xmax, 40);
  EXPECT_EQ(e->ymin, -5);
  EXPECT_EQ(e->ymax, 80);
}

TEST(MapScaleTest, ZoomRectangleOrdersItsCorners) {
  const MapExtent a = MapExtent::Between(10, 2, -4, 8);
  const MapExtent b = MapExtent::Between(-4, 8, 10, 2);
  for (const MapExtent& e : {a, b}) {
    EXPECT_EQ(e.xmin, -4);
    EXPECT_EQ(e.xmax, 10);
    EXPECT_EQ(e.ymin, 2);
    EXPECT_EQ(e.ymax, 8);
  }
}

TEST(MapScaleTest, CoordinateReadOut) {
  // Plain numbers, one decimal, in the job's unit; never the exponent form.
  struct Case {
    double x, y;
    const char* unit;
    const char* text;
  };
  const Case cases[] = {
      {12.5, -0.003, "m", "X = 12.5 m    Y = 0.0 m"},
      {0, 1000, "ft", "X = 0.0 ft    Y = 1000.0 ft"},
      {-1234567.25, 0.05, "m", "X = -1234567.3 m    Y = 0.1 m"},  // halves away from zero
      {3.26, -7.04, "", "X = 3.3    Y = -7.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(CoordinateText(c.x, c.y, c.unit).toStdString(), c.text);
  EXPECT_EQ(LengthUnitText(1.0f), "m");
  EXPECT_EQ(LengthUnitText(0.3048f), "ft");
  EXPECT_EQ(LengthUnitText(0.5f), "");
}

}  // namespace
}  // namespace zph
