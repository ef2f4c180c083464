// Leaving the program never loses unsaved changes: Exit, File > Exit and the
// window's close button ask, and only Cancel keeps the program running.
#include <gtest/gtest.h>

#include <QAction>

#include "e2e_harness.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

constexpr char kSaveQuestion[] =
    "Current data may have been changed.\r\nDo you want to save the changes?";

struct ExitFixture : ::testing::Test {
  ZphHarness h;
  // A title typed on page 1 and left: the job has unsaved changes.
  void ChangeJob() { h.TypeInto(h.w().txtJobTitle(), "Changed", h.w().txtAltitude()); }
};

TEST_F(ExitFixture, TheThreeAnswersOnExit) {
  struct Case {
    MsgResult answer;
    bool ends;
    bool saved;
  };
  const Case cases[] = {{MsgResult::Cancel, false, false},
                        {MsgResult::No, true, false},
                        {MsgResult::Yes, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ZphHarness h;
    h.TypeInto(h.w().txtJobTitle(), "Changed", h.w().txtAltitude());
    const QString path = h.InFolder("exit.dat");
    h.platform.AnswerBox(c.answer);
    h.platform.AnswerDialog(path);
    QTest::mouseClick(h.w().cmdExit(), Qt::LeftButton);

    ASSERT_EQ(h.platform.boxes.size(), 1u);
    EXPECT_EQ(h.platform.boxes[0].text, kSaveQuestion);
    EXPECT_EQ(h.platform.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(h.platform.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(h.quits, c.ends ? 1 : 0);
    EXPECT_EQ(h.w().isVisible(), !c.ends);
    EXPECT_EQ(QFile::exists(path), c.saved);
    if (c.saved) {
      EXPECT_TRUE(ReadBytes(path).startsWith("Changed "));
    }
  }
}

TEST_F(ExitFixture, UnchangedJobEndsWithoutAQuestion) {
  QTest::mouseClick(h.w().cmdExit(), Qt::LeftButton);
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_EQ(h.quits, 1);
}

// Yes with the save dialog cancelled keeps the program and the changes.
TEST_F(ExitFixture, CancelledSaveKeepsTheProgram) {
  ChangeJob();
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.AnswerDialog(std::nullopt);
  QTest::mouseClick(h.w().cmdExit(), Qt::LeftButton);
  EXPECT_EQ(h.quits, 0);
  EXPECT_TRUE(h.w().isVisible());
  EXPECT_TRUE(h.job.unsavedChanges);
}

// A save that cannot be written must not end the program either.
TEST_F(ExitFixture, FailedSaveKeepsTheProgram) {
  ChangeJob();
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.AnswerDialog(h.InFolder("exit.dat"));
  h.platform.FailNextWrite(FileError{61, "the disk is full"});
  QTest::mouseClick(h.w().cmdExit(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), (std::vector<QString>{kSaveQuestion, CannotSave(h.InFolder("exit.dat"), "the disk is full")}));
  EXPECT_EQ(h.quits, 0);
  EXPECT_TRUE(h.job.unsavedChanges);
}

// The window's close button asks the same; the program's own close after the
// question does not ask twice.
TEST_F(ExitFixture, WindowCloseAsksOnce) {
  ChangeJob();
  h.platform.AnswerBox(MsgResult::Cancel);
  EXPECT_FALSE(h.w().close());
  EXPECT_TRUE(h.w().isVisible());
  EXPECT_EQ(h.quits, 0);

  h.platform.AnswerBox(MsgResult::No);
  EXPECT_TRUE(h.w().close());
  EXPECT_EQ(h.quits, 1);
  EXPECT_EQ(h.platform.boxes.size(), 2u);
}

// File > Exit first leaves the box being edited, so its value counts as a
// change to be saved.
TEST_F(ExitFixture, FileExitStoresTheBoxBeingEdited) {
  h.w().txtJobTitle()->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(h.w().txtJobTitle(), "Typed");
  const QString path = h.InFolder("typed.dat");
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.AnswerDialog(path);
  h.w().mnuFExit()->trigger();
  EXPECT_EQ(h.quits, 1);
  EXPECT_TRUE(ReadBytes(path).startsWith("Typed "));
}

}  // namespace
}  // namespace zph::testing
