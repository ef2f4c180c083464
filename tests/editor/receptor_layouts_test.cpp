// Receptor layouts: how many receptors a grid or near-road lines add, where
// they lie, and the limits they respect.
#include <gtest/gtest.h>

#include "editor/receptor_layouts/offset_lines.h"
#include "editor/receptor_layouts/grid_layout.h"

namespace zph {
namespace {

using layouts::GridLayout;
using layouts::OffsetLayout;

TEST(ReceptorGrid, CountsFollowSpacingAndCorners) {
  const struct {
    GridLayout g;
    int columns, rows;
  } cases[] = {
      {{0, 0, 40, 30, 10, 1.8}, 5, 4},      // both far edges are hit
      {{40, 30, 0, 0, 10, 1.8}, 5, 4},      // corners in any order
      {{0, 0, 45, 39.9, 10, 1.8}, 5, 4},    // a part cell adds nothing
      {{0, 0, 0.3, 0.3, 0.1, 0}, 4, 4},     // 0.3 / 0.1 is 2.9999999999999996
      {{5, 5, 5, 5, 10, 0}, 1, 1},          // a point
      {{0, 0, 10, 10, 0, 0}, 0, 0},         // no spacing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layouts::GridColumns(c.g), c.columns) << c.g.x2;
    EXPECT_EQ(layouts::GridRows(c.g), c.rows) << c.g.x2;
    EXPECT_EQ(layouts::GridReceptors(c.g).size(), static_cast<std::size_t>(c.columns * c.rows));
  }
}

TEST(ReceptorGrid, PositionsRunRowByRowFromTheLowerLeft) {
  const auto r = layouts::GridReceptors({100, 250, -20, 200, 50, 1.5});  // 3 x 2
  ASSERT_EQ(r.size(), 6u);
  const struct {
    const char* name;
    double x, y;
  } expected[] = {{"G1-1", -20, 200}, {"G1-2", 30, 200}, {"G1-3", 80, 200},
                  {"G2-1", -20, 250}, {"G2-2", 30, 250}, {"G2-3", 80, 250}};
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].name, expected[i].name);
    EXPECT_DOUBLE_EQ(r[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(r[i].y, expected[i].y);
    EXPECT_DOUBLE_EQ(r[i].z, 1.5);
  }
}

TEST(ReceptorGrid, RespectsTheJobsRoom) {
  JobModel job;
  for (int r = 1; r <= 5; ++r) job.Receptor(r).InUse = true;
  EXPECT_EQ(layouts::GridProblem({0, 0, 30, 20, 10, 1.8}, job), "");  // 4 x 3 = 12 of 15
  EXPECT_EQ(layouts::GridProblem({0, 0, 30, 30, 10, 1.8}, job),
            "The grid adds 16 receptors; the job has room for 15 more (a large job, chosen on the Job "
            "Parameters page, holds 10000 receptors).");
  EXPECT_EQ(layouts::GridProblem({0, 0, 1e9, 1e9, 1e-3, 1.8}, job),
            "The grid adds more than a million receptors; the job has room for 15 more (a large job, chosen "
            "on the Job Parameters page, holds 10000 receptors).");
  EXPECT_EQ(layouts::GridProblem({0, 0, 30, 30, -1, 1.8}, job), "The spacing must be greater than 0.");
  EXPECT_EQ(layouts::GridProblem({0, 0, 10, 0, 10, -1}, job), "The receptor height must be 0 or more.");
  EXPECT_NE(layouts::GridProblem({999990, 0, 1000010, 0, 20, 1.8}, job).find("lies beyond"),
            std::string::npos);
}

// Link A from (0, 0) to (30, 40): 50 long, along (0.6, 0.8); the right-hand
// normal (looking from end 1 to end 2) is (0.8, -0.6). At 20 spacing three
// points fit, centred: 5, 25 and 45 from end 1, i.e. (3, 4), (15, 20),
// (27, 36) on the centre line. 5 to the right adds (4, -3), to the left (-4, 3).
TEST(OffsetLines, BothSidesOfASlantedLink) {
  JobModel job;
  job.Link(1).XL2 = 30, job.Link(1).YL2 = 40, job.Link(1).InUse = true;
  job.NLINK = 1;
  const auto r = layouts::OffsetReceptors(job, {{1}, {5}, 20, 1.8});
  const struct {
    const char* name;
    double x, y;
  } expected[] = {{"AR5-1", 7, 1},  {"AR5-2", 19, 17}, {"AR5-3", 31, 33},
                  {"AL5-1", -1, 7}, {"AL5-2", 11, 23}, {"AL5-3", 23, 39}};
  ASSERT_EQ(r.size(), 6u);
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].name, expected[i].name);
    EXPECT_NEAR(r[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(r[i].y, expected[i].y, 1e-9) << i;
    EXPECT_DOUBLE_EQ(r[i].z, 1.8);
  }
  // Offsets 5 and 25 at 25 spacing: 3 points (0, 25, 50) per side and offset.
  // 25 to the right of end 1 is (20, -15).
  const auto two = layouts::OffsetReceptors(job, {{1}, {5, 25}, 25, 0});
  ASSERT_EQ(two.size(), 12u);
  EXPECT_EQ(two[6].name, "AR25-1");
  EXPECT_NEAR(two[6].x, 20, 1e-9);
  EXPECT_NEAR(two[6].y, -15, 1e-9);
}

// A T junction: South leg along x = 0 from y -200 to 200, 10 wide; East leg
// from (0, 0) to (300, 0), 12 wide. At 100 spacing and 10 beyond each edge,
// South leg's lines run at x = +-15, East leg's at y = +-16. Three points fall
// on the other road: AR10-3 at (15, 0), inside East leg's 6 m half width;
// BR10-1 at (0, -16) and BL10-1 at (0, 16), on South leg's centre line.
// They are left out; the others keep their names.
TEST(OffsetLines, NoReceptorOnAnotherRoad) {
  JobModel job;
  LinkRecord& south = job.Link(1);
  south.YL1 = -200, south.YL2 = 200, south.WL = 10, south.InUse = true;
  LinkRecord& east = job.Link(2);
  east.XL2 = 300, east.WL = 12, east.InUse = true;
  job.NLINK = 2;
  layouts::OffsetLayout layout{{1, 2}, {10}, 100, 1.8};
  layout.fromEdge = true;
  const auto r = layouts::OffsetReceptors(job, layout);
  std::vector<std::string> names;
  for (const auto& p : r) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"AR10-1", "AR10-2", "AR10-4", "AR10-5", "AL10-1", "AL10-2", "AL10-3",
                                             "AL10-4", "AL10-5", "BR10-2", "BR10-3", "BR10-4", "BL10-2", "BL10-3",
                                             "BL10-4"}));
  EXPECT_NEAR(r[6].x, -15, 1e-9);  // AL10-3 at (-15, 0): 15 from East leg's end, outside its 6
  EXPECT_NEAR(r[6].y, 0, 1e-9);
}

TEST(OffsetLines, ProblemsAndOffsetsText) {
  JobModel job;
  job.Link(1).XL2 = 100, job.Link(1).InUse = true;
  job.Link(2).InUse = true;  // no length
  EXPECT_EQ(layouts::OffsetProblem({{1}, {5, 10}, 50, 1.8}, job), "");  // 3 x 2 x 2 = 12
  EXPECT_EQ(layouts::OffsetProblem({{1}, {5, 10, 25, 50}, 50, 1.8}, job),
            "The layout adds 24 receptors; the job has room for 20 more (a large job, chosen on the Job "
            "Parameters page, holds 10000 receptors).");
  EXPECT_EQ(layouts::OffsetProblem({{2}, {5}, 50, 1.8}, job), "Link B has no length.");
  EXPECT_EQ(layouts::OffsetProblem({{}, {5}, 50, 1.8}, job), "Choose the links to put receptors beside.");
  EXPECT_EQ(layouts::OffsetProblem({{1}, {}, 50, 1.8}, job), "Give at least one offset.");
  EXPECT_EQ(layouts::OffsetProblem({{1}, {5}, 0, 1.8}, job), "The spacing must be greater than 0.");

  const struct {
    const char* text;
    bool ok;
    std::vector<double> offsets;
  } cases[] = {{"5, 10, 25, 50", true, {5, 10, 25, 50}}, {" 7.5;15 30 ", true, {7.5, 15, 30}},
               {"", true, {}}, {"5, -10", false, {}}, {"5, ten", false, {}}, {"0", false, {}}};
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(layouts::ParseOffsets(c.text, &ok), c.offsets) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace
}  // namespace zph
