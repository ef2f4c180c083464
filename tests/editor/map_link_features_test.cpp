// Walls beside canyon and bluff links, and an intersection's stop line and
// queue, drawn where the model puts them.
#include "editor/map/link_features.h"

#include <gtest/gtest.h>

#include <QImage>

#include "editor/job/job_model.h"
#include "editor/map/map_scale.h"
#include "job_test_support.h"

namespace zph {
namespace {

// A 200 x 200 picture of the square from (-100, -100) to (100, 100): one
// unit a pixel, y up.
QImage Draw(const JobModel& job) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  MapScale scale;
  scale.left = -100;
  scale.top = 100;
  scale.width = 200;
  scale.height = -200;
  QPainter p(&image);
  DrawLinkFeatures(p, scale, QSizeF(200, 200), job);
  return image;
}

bool Drawn(const QImage& image, int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); }

TEST(MapLinkFeatures, WallsStandAtTheirMixingWidthsOnTheirSides) {
  JobModel job = testing::SampleJob();  // a link from (0, -50) to (0, 50), northwards
  job.Link(1).MIXWA = 20;               // right of a northbound road: east
  JobModel pixels = job;
  QImage image = Draw(job);
  // x = 20 is pixel column 120; rows of y = 0 and y = 40 are 100 and 60.
  EXPECT_TRUE(Drawn(image, 120, 100));
  EXPECT_TRUE(Drawn(image, 120, 60));
  EXPECT_FALSE(Drawn(image, 80, 100));  // no wall on the west side
  pixels.Link(1).MIXWA = 0;
  pixels.Link(1).MIXWB = 30;  // left: west, column 70
  image = Draw(pixels);
  EXPECT_TRUE(Drawn(image, 70, 100));
  EXPECT_FALSE(Drawn(image, 120, 100));
  EXPECT_FALSE(Drawn(image, 100, 100));  // the road's own line is not drawn here
}

TEST(MapLinkFeatures, AnIntersectionShowsItsStopLineAndLongestQueue) {
  JobModel job = testing::SampleJob();
  LinkRecord& approach = job.Link(1);
  approach.TYPE = kIntersectionLink;
  approach.STPL = 80;  // from end 1 at y = -50: the stop line at y = 30, row 70
  job.NRUNS = 2;
  job.RunSlot(1).INT[0].NDLA = 2;  // 14 m
  job.RunSlot(2).INT[0].NDLA = 5;  // 35 m: from y = 30 back to y = -5
  EXPECT_DOUBLE_EQ(LongestQueue(job, 1), 35.0);
  const QImage image = Draw(job);
  EXPECT_TRUE(Drawn(image, 104, 70));    // the stop line across the 10 m zone
  EXPECT_TRUE(Drawn(image, 100, 100));   // the queue at y = 0
  EXPECT_FALSE(Drawn(image, 100, 110));  // none behind its end at y = -5
  EXPECT_FALSE(Drawn(image, 100, 60));   // none beyond the stop line
  job.SCALE = 0.3048f;  // in feet the queue is 35 / 0.3048 = 114.8 ft long
  EXPECT_NEAR(LongestQueue(job, 1), 114.83, 0.01);
}

}  // namespace
}  // namespace zph
