/*
 * Exercises the gate a job passes before the model runs. PreRunCheckData reads the job and the
 * texts of the activity and conditions grids and returns the first failure, with the tab and cell
 * the cursor should go to. ReportPreRunFailure turns that failure into a message box and marks the
 * job cancelled. PreRunCheckFiles looks in the program folder instead, and reports and cancels by
 * itself. The data tests start from a job that passes and break it step by step, so the order of
 * the checks is part of what they fix.
 */
#include "editor/checks/pre_run_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>

#include <map>

#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

const QString kTitle = QStringLiteral("ZPH - Version 1.30");

// Grid texts: every cell filled unless blanked.
struct Grid {
  std::map<std::pair<int, int>, QString> blanked;
  // The returned function captures this, so the Grid must outlive it, and a cell blanked later is
  // seen by it too.
  CellText Cells() const {
    return [this](int row, int col) {
      auto it = blanked.find({row, col});
      return it == blanked.end() ? QStringLiteral("1") : it->second;
    };
  }
};

// Two links of the sample's kind, eight runs.
JobModel MultiRunJob() {
  JobModel job = testing::SampleJob();
  job.NLINK = 2;
  job.Link(2) = job.Link(1);
  // Both ends of link 2 get the same x, so its length is the difference of its y values alone.
  // Tests below rely on this when they set only YL1 and YL2.
  job.Link(2).XL1 = job.Link(2).XL2 = 40;
  job.NRUNS = 8;
  return job;
}

struct Expected {
  // Row and column are 0 when the failure belongs to a single field or an empty list rather than
  // to a cell.
  int check, tab;
  ProblemPlace place;
  int row, col;
  const char* message;
};

void ExpectFailure(const std::optional<PreRunFailure>& f, const Expected& e) {
  // An ASSERT leaves only this helper, not the calling test. That is enough to keep the lines
  // below from reading an empty optional.
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->check, e.check);
  EXPECT_EQ(f->tab, e.tab);
  EXPECT_EQ(f->place, e.place);
  EXPECT_EQ(f->row, e.row);
  EXPECT_EQ(f->col, e.col);
  EXPECT_EQ(f->message, e.message);
}

TEST(PreRunCheckData, CompleteJobPasses) {
  Grid activity, conditions;
  EXPECT_FALSE(PreRunCheckData(MultiRunJob(), activity.Cells(), conditions.Cells()));
  JobModel exact = testing::SampleJob();
  exact.Link(1).WL = 100;  // length 100: equal is enough
  EXPECT_FALSE(PreRunCheckData(exact, activity.Cells(), conditions.Cells()));
  // From (0, 0) to (6, 7.9999995): 9.99999962 in double, 10 once held as a
  // 32-bit real, so a width of 10 passes.
  JobModel held = testing::SampleJob();
  held.Link(1).XL1 = held.Link(1).YL1 = 0;
  held.Link(1).XL2 = 6;
  // Between 8 and 16 neighbouring 32-bit reals lie about 0.00000095 apart, so a shortfall of
  // 0.00000038 rounds up to 10. A comparison kept in double would refuse this link.
  held.Link(1).YL2 = 7.9999995f;
  held.Link(1).WL = 10;
  EXPECT_FALSE(PreRunCheckData(held, activity.Cells(), conditions.Cells()));
}

TEST(PreRunCheckData, EachCheckInItsOrder) {
  const Expected roughness{1, kTabJobParameters, ProblemPlace::Roughness, 0, 0,
                           "Please enter an Aerodynamic Roughness Coefficient between 1 and 999"};
  const Expected altitude{2, kTabJobParameters, ProblemPlace::Altitude, 0, 0,
                          "Please enter an Altitude greater than or equal to 0"};
  const Expected links{3, kTabLinkGeometry, ProblemPlace::Links, 0, 0, "Please enter one or more links"};
  const Expected receptors{4, kTabReceptorPositions, ProblemPlace::Receptors, 0, 0,
                           "Please enter one or more receptors"};
  // The cursor goes to the empty cell here too.
  auto activityOpen = [](int row, int col) {
    return Expected{6, kTabLinkActivity, ProblemPlace::Activity, row, col, "Please complete Link Activity for all links"};
  };
  // The cursor goes to the empty cell: row 7 of run 8.
  const Expected conditionsOpen{7, kTabRunConditions, ProblemPlace::Conditions, 7, 8,
                                "Please complete Run Conditions for all runs"};
  auto shortLink = [](int row) {
    return Expected{5, kTabLinkGeometry, ProblemPlace::Links, row, 3,
                    "Link length must be greater than or equal to link width"};
  };
  Grid full;

  // Several faults are present at once and are then repaired one at a time. Each call must report
  // the earliest one left, which proves the order and not just the checks: with Z0, ALT and NLINK
  // all bad, only the roughness is reported.
  JobModel job = MultiRunJob();
  job.Z0 = 0;
  job.ALT = -1;
  job.NLINK = 0;
  ExpectFailure(PreRunCheckData(job, full.Cells(), full.Cells()), roughness);
  job.Z0 = 0.5f;
  ExpectFailure(PreRunCheckData(job, full.Cells(), full.Cells()), altitude);
  job.ALT = 0;
  job.NRECP = 0;
  ExpectFailure(PreRunCheckData(job, full.Cells(), full.Cells()), links);
  job.NLINK = 2;
  ExpectFailure(PreRunCheckData(job, full.Cells(), full.Cells()), receptors);
  job.NRECP = 1;

  // Link 2, nine long and ten wide, after link 1 passed both of its checks.
  job.Link(2).YL1 = 0;
  job.Link(2).YL2 = 9;
  ExpectFailure(PreRunCheckData(job, full.Cells(), full.Cells()), shortLink(2));
  // Link 1's activity comes before link 2's length.
  Grid activity;
  // Blanks alone count as empty. Column 3 is run 1's emission factor: 2 + 0 * 8 + 1.
  activity.blanked[{1, 3}] = "   ";
  // Link 2 is still too short here, yet check 6 is reported before check 5. The two run together
  // link by link, so a lower check number does not mean an earlier check; splitting them into two
  // passes would change this result.
  ExpectFailure(PreRunCheckData(job, activity.Cells(), full.Cells()), activityOpen(1, 3));
  job.Link(2).YL2 = 10;
  ExpectFailure(PreRunCheckData(job, activity.Cells(), full.Cells()), activityOpen(1, 3));

  // Hour 8's emission factor of link 2: eight columns a run, 2 + 7 * 8 + 1.
  Grid lastCell;
  lastCell.blanked[{2, 59}] = "";
  ExpectFailure(PreRunCheckData(job, lastCell.Cells(), full.Cells()), activityOpen(2, 59));
  Grid beyond;  // columns of hours the job does not have are not looked at,
  // 66 is 2 + 8 * 8, the first column of a ninth run, and row 3 below would belong to a third
  // link.
  beyond.blanked[{2, 66}] = "";
  beyond.blanked[{3, 2}] = "";
  // nor the signal columns of links that are no intersection.
  beyond.blanked[{1, 4}] = "";
  EXPECT_FALSE(PreRunCheckData(job, beyond.Cells(), full.Cells()));

  Grid conditions;
  conditions.blanked[{7, 8}] = " ";
  ExpectFailure(PreRunCheckData(job, full.Cells(), conditions.Cells()), conditionsOpen);
  // The same blank cell no longer matters: with one run, the column of run 8 is not read.
  job.NRUNS = 1;
  EXPECT_FALSE(PreRunCheckData(job, full.Cells(), conditions.Cells()));
}

// Check 8: what the model needs of the new values, whether typed or read.
TEST(PreRunCheckData, IntersectionChemistryAndGroups) {
  // No cell is blank, so checks 6 and 7 pass, and each case changes a fresh job. An intersection
  // case that tests one value gives the others usable ones, such as a stop line at 50 on a link of
  // 100, so that only the intended rule can fail.
  Grid full;
  const struct {
    const char* name;
    std::function<void(JobModel&)> change;
    Expected expected;
  } cases[] = {
      {"deceleration time 0",
       [](JobModel& j) {
         LinkRecord& l = j.Link(2);
         l.TYPE = kIntersectionLink;
         l.STPL = 50;
         l.DCLT = 0;
         l.ACCT = 3;
         l.SPD = 30;
       },
       {8, kTabLinkGeometry, ProblemPlace::Links, 2, 12, "Deceleration Time must be greater than 0 s"}},
      {"stop line beyond the end",
       [](JobModel& j) {
         LinkRecord& l = j.Link(2);
         l.TYPE = kIntersectionLink;
         l.STPL = 101;  // the link is 100 long
         l.DCLT = l.ACCT = 2;
         l.SPD = 30;
       },
       {8, kTabLinkGeometry, ProblemPlace::Links, 2, 11,
        "The stop line must lie on the link: at most the link's length from end 1"}},
      {"no vehicles per cycle in run 3",
       [](JobModel& j) {
         LinkRecord& l = j.Link(1);
         l.TYPE = kIntersectionLink;
         l.STPL = 50;
         l.DCLT = l.ACCT = 2;
         l.SPD = 30;
         for (int h = 1; h <= 8; ++h) j.RunSlot(h).INT[0].NCYC = h == 3 ? 0 : 40;
       },
       // Run 3's vehicles per cycle: 2 + 2 * 8 + 2.
       {8, kTabLinkActivity, ProblemPlace::Activity, 1, 20, "Vehicles per Cycle must be a whole number from 1 to 32767"}},
      {"intersection with nitrogen dioxide",
       [](JobModel& j) {
         j.PTYP = kNitrogenDioxide;
         j.Link(1).TYPE = kIntersectionLink;
       },
       {8, kTabLinkGeometry, ProblemPlace::Links, 1, 2, "Intersection links can be modeled for carbon monoxide only"}},
      {"negative ozone",
       [](JobModel& j) {
         j.PTYP = kNitrogenDioxide;
         j.RunSlot(5).O3 = -0.01f;
       },
       {8, kTabRunConditions, ProblemPlace::Conditions, 8, 5, "Ambient Ozone must be greater than or equal to 0 ppm"}},
      {"a group left open",
       [](JobModel& j) {
         for (int h = 1; h <= 8; ++h) j.RunSlot(h).RTYP = h <= 5 ? 1 : 2;
       },
       {8, kTabRunConditions, ProblemPlace::Conditions, 12, 8,
        "Runs 6 to 8 form a group that no run coded 9 closes: the model would report nothing for them"}},
      {"settling of a particulate",
       [](JobModel& j) {
         j.PTYP = kParticulate;
         j.MOLWT = 0;
       },
       {8, kTabJobParameters, ProblemPlace::MolecularWeight, 0, 0, "Molecular Weight must be greater than 0 g/mol"}},
  };
  for (const auto& c : cases) {
    // A failure inside ExpectFailure is reported at the helper's own lines; the trace adds which
    // case it came from.
    SCOPED_TRACE(c.name);
    JobModel job = MultiRunJob();
    c.change(job);
    ExpectFailure(PreRunCheckData(job, full.Cells(), full.Cells()), c.expected);
  }
  // The carbon monoxide job's multi-run group of eight passes.
  JobModel group = MultiRunJob();
  // Runs 1 to 7 are coded 2 and run 8 is coded 9, which closes the group. This is the counterpart
  // of the open group above.
  for (int h = 1; h <= 8; ++h) group.RunSlot(h).RTYP = h == 8 ? 9 : 2;
  EXPECT_FALSE(PreRunCheckData(group, full.Cells(), full.Cells()));
}

TEST(PreRunCheckData, ReportShowsTheMessageAndCancels) {
  ScriptedPlatform platform;
  JobModel job;
  Grid full;
  const auto failure = PreRunCheckData(job, full.Cells(), full.Cells());
  ASSERT_TRUE(failure);
  // The job is marked cancelled by this call. PreRunCheckData cannot do it: it also accepts a
  // temporary job, so it has no way to change the caller's.
  ReportPreRunFailure(*failure, job, platform, kTitle);
  EXPECT_TRUE(job.cancelled);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Please enter one or more links");
  EXPECT_EQ(platform.boxes[0].title, kTitle);
  EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::OK);
  EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
}

TEST(PreRunCheckFiles, WindowsListGivesOneMessagePerMissingFile) {
  ScriptedPlatform platform;
  platform.SetNames(PlatformNames::Windows());
  JobModel job;
  EXPECT_FALSE(PreRunCheckFiles(job, platform, kTitle));
  EXPECT_TRUE(job.cancelled);
  // Unlike the data check, the file check does not stop at the first problem: each missing file
  // gets its own box, in list order.
  ASSERT_EQ(platform.boxes.size(), 3u);
  EXPECT_EQ(platform.boxes[0].text, "Please ensure that Kestrel.exe is in the program folder");
  EXPECT_EQ(platform.boxes[1].text, "Please ensure that Kestrel.pif is in the program folder");
  EXPECT_EQ(platform.boxes[2].text, "Please ensure that RunMe.pif is in the program folder");
  for (const ShownBox& box : platform.boxes) {
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
  }

  const QDir folder(platform.ProgramFolder());
  // Opening for writing creates an empty file, which is enough because the check asks for presence
  // and not for content.
  for (const char* name : {"Kestrel.exe", "Kestrel.pif"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  platform.boxes.clear();
  // The flag is still set from the failed call. It is cleared by hand here and again before the
  // last call, where it must stay false.
  job.cancelled = false;
  EXPECT_FALSE(PreRunCheckFiles(job, platform, kTitle));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Please ensure that RunMe.pif is in the program folder");

  QFile last(folder.filePath("RunMe.pif"));
  ASSERT_TRUE(last.open(QIODevice::WriteOnly));
  platform.boxes.clear();
  job.cancelled = false;
  EXPECT_TRUE(PreRunCheckFiles(job, platform, kTitle));
  EXPECT_FALSE(job.cancelled);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST(PreRunCheckFiles, UnixNeedsOnlyTheModel) {
  ScriptedPlatform platform;
  platform.SetNames(PlatformNames::Unix());
  JobModel job;
  EXPECT_FALSE(PreRunCheckFiles(job, platform, kTitle));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Please ensure that Kestrel is in the program folder");
  QFile model(QDir(platform.ProgramFolder()).filePath("Kestrel"));
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  platform.boxes.clear();
  // The job is passed on from the failed call without a reset, so the result has to come from the
  // folder and not from the job's earlier state.
  EXPECT_TRUE(PreRunCheckFiles(job, platform, kTitle));
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace zph
