// The arithmetic behind the coloured map: colour scale and legend limits,
// which receptor sets form a grid, and the contour lines and bands over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editor/results/colour_scale.h"
#include "editor/results/contours.h"
#include "editor/results/receptor_grid.h"

namespace zph::testing {
namespace {

// Limits worked out by hand: the smallest step of 1, 2, 2.5, 5 x 10^k giving
// at most eight bands, the ends rounded outwards to whole steps.
TEST(ColourScale, LegendLimitsAreRoundAndHoldTheValues) {
  struct Case {
    double low, high;
    double expLow, expHigh, expStep;
    int expBands;
  };
  const Case cases[] = {
      {0.3, 2.7, 0.0, 3.0, 0.5, 6},    // 2.4 / 0.5 = 4.8 -> 0 .. 3
      {2.7, 0.3, 0.0, 3.0, 0.5, 6},    // either order
      {10.2, 10.9, 10.2, 10.9, 0.1, 7},
      {0.0, 35.04, 0.0, 40.0, 5.0, 8},
      {5.0, 5.0, 4.4, 5.6, 0.2, 6},    // one value: 4.5 .. 5.5 widened to 0.2 steps
      {0.0, 0.0, 0.0, 0.5, 0.1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high);
    const ColourScale s = ColourScale::For(c.low, c.high);
    EXPECT_NEAR(s.Low(), c.expLow, 1e-9);
    EXPECT_NEAR(s.High(), c.expHigh, 1e-9);
    EXPECT_NEAR(s.Step(), c.expStep, 1e-12);
    EXPECT_EQ(s.Bands(), c.expBands);
    EXPECT_EQ(s.Edges().size(), static_cast<std::size_t>(c.expBands + 1));
    EXPECT_LE(s.Low(), std::min(c.low, c.high));
    EXPECT_GE(s.High(), std::max(c.low, c.high));
  }
}

TEST(ColourScale, HueFallsFromBlueToRedWithTheValue) {
  const ColourScale s = ColourScale::For(0, 10);
  EXPECT_EQ(s.ColourOf(0), QColor(0, 0, 255));
  EXPECT_EQ(s.ColourOf(10), QColor(255, 0, 0));
  EXPECT_EQ(s.ColourOf(-5), s.ColourOf(0));   // clamped below
  EXPECT_EQ(s.ColourOf(99), s.ColourOf(10));  // and above
  int previous = 361;
  for (double v = 0; v <= 10; v += 0.5) {
    const int hue = s.ColourOf(v).hsvHue();
    EXPECT_LT(hue, previous) << v;
    previous = hue;
  }
  EXPECT_DOUBLE_EQ(s.Position(2.5), 0.25);
}

TEST(ColourScale, EdgeTextHasTheDecimalsOfTheStep) {
  EXPECT_EQ(ColourScale::For(0, 2).EdgeText(0.75), "0.75");   // step 0.25
  EXPECT_EQ(ColourScale::For(0, 35).EdgeText(35), "35");      // step 5
  EXPECT_EQ(ColourScale::For(10.2, 10.9).EdgeText(10.2), "10.2");
  EXPECT_EQ(ColourScale::For(0, 20).EdgeText(-1e-17), "0.0");  // step 2.5: no "-0.0"
}

std::vector<QPointF> Lattice(const std::vector<double>& xs, const std::vector<double>& ys) {
  std::vector<QPointF> points;
  for (double y : ys)
    for (double x : xs) points.emplace_back(x, y);
  return points;
}

TEST(ReceptorGrid, FindsFullLatticesOfThreeByThreeOrMore) {
  struct Case {
    const char* name;
    std::vector<QPointF> points;
    bool grid;
    int nx, ny;
  };
  std::vector<QPointF> shuffled = Lattice({0, 10, 20}, {0, 5, 10});
  std::reverse(shuffled.begin(), shuffled.end());
  std::swap(shuffled[1], shuffled[6]);
  std::vector<QPointF> holed = Lattice({0, 10, 20}, {0, 5, 10});
  holed[4] = QPointF(15, 5);  // the centre moved off the lattice
  std::vector<QPointF> doubled = Lattice({0, 10, 20}, {0, 5, 10});
  doubled.push_back(doubled[4]);
  std::vector<QPointF> rounded = Lattice({0, 10, 20}, {0, 5, 10});
  rounded[5].setX(20.0000001);  // a generator's last digit
  const Case cases[] = {
      {"3 x 3 in any order", shuffled, true, 3, 3},
      {"4 x 3, uneven spacing", Lattice({0, 1, 5, 20}, {-3, 0, 3}), true, 4, 3},
      {"3 x 2 is too small", Lattice({0, 10, 20}, {0, 5}), false, 0, 0},
      {"a hole", holed, false, 0, 0},
      {"two receptors on one crossing", doubled, false, 0, 0},
      {"rounding in the last digit", rounded, true, 3, 3},
      {"a line of nine", Lattice({0, 1, 2, 3, 4, 5, 6, 7, 8}, {0}), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ReceptorGrid> grid = FindReceptorGrid(c.points);
    ASSERT_EQ(grid.has_value(), c.grid);
    if (!grid) continue;
    EXPECT_EQ(grid->Nx(), c.nx);
    EXPECT_EQ(grid->Ny(), c.ny);
    for (int j = 0; j < grid->Ny(); ++j)
      for (int i = 0; i < grid->Nx(); ++i) {
        const QPointF p = c.points[grid->At(i, j)];
        EXPECT_NEAR(p.x(), grid->xs[i], 1e-6);
        EXPECT_NEAR(p.y(), grid->ys[j], 1e-6);
      }
  }
}

// A 3 x 3 grid of unit spacing, 10 at the centre and 0 around it. Every
// triangle touching the centre (six of the eight, the cells being cut along
// the rising diagonal) holds one segment of the level-5 line, half way from
// the centre to each of its neighbours in that triangle.
TEST(Contours, PeakLineRunsHalfWayToEachNeighbour) {
  const std::vector<QPointF> points = Lattice({0, 1, 2}, {0, 1, 2});
  std::vector<double> values(9, 0.0);
  values[4] = 10;
  const ContourField field(*FindReceptorGrid(points), values);
  const std::vector<QLineF> lines = field.Lines(5);
  ASSERT_EQ(lines.size(), 6u);
  const std::vector<QPointF> expected = {{0.5, 1}, {1.5, 1}, {1, 0.5}, {1, 1.5}, {0.5, 0.5}, {1.5, 1.5}};
  for (const QLineF& line : lines) {
    for (const QPointF& end : {line.p1(), line.p2()}) {
      const bool known = std::any_of(expected.begin(), expected.end(), [&](const QPointF& e) {
        return std::fabs(e.x() - end.x()) < 1e-12 && std::fabs(e.y() - end.y()) < 1e-12;
      });
      EXPECT_TRUE(known) << end.x() << "," << end.y();
    }
  }
  EXPECT_TRUE(field.Lines(10.5).empty());
  EXPECT_TRUE(field.Lines(-1).empty());
}

double BandArea(const ContourField& field, double low, double high) {
  double area = 0;
  for (const QPolygonF& piece : field.Band(low, high)) area += PolygonArea(piece);
  return area;
}

// Over each of the six triangles at the peak, value >= 5 is the triangle
// shrunk by half towards the peak: a quarter of its area 1/2, so 6/8 in all.
TEST(Contours, BandsCoverTheAreaBetweenTheirLevels) {
  const std::vector<QPointF> points = Lattice({0, 1, 2}, {0, 1, 2});
  std::vector<double> values(9, 0.0);
  values[4] = 10;
  const ContourField field(*FindReceptorGrid(points), values);
  EXPECT_NEAR(BandArea(field, 5, 10), 0.75, 1e-12);
  EXPECT_NEAR(BandArea(field, 0, 5), 4 - 0.75, 1e-12);
  EXPECT_NEAR(BandArea(field, 0, 10), 4, 1e-12);
  EXPECT_NEAR(BandArea(field, 11, 12), 0, 1e-12);

  // A ramp v = x over a 3 x 3 grid 2 wide: the band 0.5..1.5 is the strip
  // between those x, 1 wide and 2 high; the level 0.5 line is x = 0.5.
  std::vector<double> ramp;
  for (const QPointF& p : points) ramp.push_back(p.x());
  const ContourField rampField(*FindReceptorGrid(points), ramp);
  EXPECT_NEAR(BandArea(rampField, 0.5, 1.5), 2.0, 1e-12);
  double length = 0;
  for (const QLineF& l : rampField.Lines(0.5)) {
    EXPECT_NEAR(l.p1().x(), 0.5, 1e-12);
    EXPECT_NEAR(l.p2().x(), 0.5, 1e-12);
    length += l.length();
  }
  EXPECT_NEAR(length, 2.0, 1e-12);
}

}  // namespace
}  // namespace zph::testing
