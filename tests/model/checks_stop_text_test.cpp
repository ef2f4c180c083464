// The one line a fatal stop leaves for summaries (a batch's, a year's, a
// results sink's) is its message whole: the records' texts joined, none of
// them cut (the first letter of a canyon's and a stop line's was lost).
#include <gtest/gtest.h>

#include <sstream>

#include "model/driver/messages.h"

namespace kestrel {
namespace {

TEST(StopText, TheLineOfAStopOfSeveralRecordsIsWhole) {
  std::ostringstream report;
  RecordWriter out(report);
  FixedText<12> name;
  name.Assign("Hour 2");
  try {
    StopCanyonBearing(out, 250, 360, name);
    FAIL();
  } catch (const FatalStopRequest& stop) {
    EXPECT_EQ(stop.message,
              "WIND BEARING OF 250. NOT COMPATIBLE WITH CANYON LINK BEARING OF 360. (DEGREES) IN RUN Hour 2      .");
  }
  try {
    StopStopLine(out, 2, 390, 300, 100);
    FAIL();
  } catch (const FatalStopRequest& stop) {
    EXPECT_EQ(stop.message, "STOP LINE DIST. LESS THAN QUE + DECEL. LINK  2 STPL=  390. LQU=  300. LDCL=  100.");
  }
}

}  // namespace
}  // namespace kestrel
