// Select File, File > Open, New, Save File, Save and Save As.
#include <gtest/gtest.h>

#include <QAction>
#include <QRadioButton>
#include <QTimer>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/app/file_commands.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

constexpr char kSaveQuestion[] =
    "Current data may have been changed.\r\nDo you want to save the changes?";

struct FileFixture : ::testing::Test {
  ZphHarness h;
};

TEST_F(FileFixture, SelectFileOpensAnExistingJob) {
  JobModel sample = SampleJob();
  const QString path = h.InFolder("sample.dat");
  ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));
  h.platform.AnswerDialog(path);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);

  ASSERT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_FALSE(h.platform.dialogs[0].save);
  EXPECT_EQ(h.platform.dialogs[0].folder, h.platform.DocumentsFolder());  // the first dialog: the documents folder
  EXPECT_EQ(h.platform.dialogs[0].initialName, "");
  EXPECT_EQ(h.w().txtControlFile()->text(), path);
  EXPECT_EQ(h.job.JOB.str().substr(0, 10), "Sample job");
  EXPECT_EQ(h.w().txtJobTitle()->text().left(10), "Sample job");
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "30");
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_TRUE(h.platform.boxes.empty());
}

// A file that cannot be read fully says where and why; the job in the window,
// its file name and its unsaved changes stay as they were.
TEST_F(FileFixture, AnUnreadableFileLeavesTheWindowsJobAlone) {
  JobModel sample = SampleJob();
  const QString good = h.InFolder("sample.dat");
  ASSERT_TRUE(WriteBytes(good, JobFileBytes(sample)));
  h.platform.AnswerDialog(good);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  h.job.unsavedChanges = true;
  h.platform.AnswerBox(MsgResult::No);  // do not save the changes

  QByteArray broken = JobFileBytes(sample);
  broken.replace("30.0 0.0 1.8", "30.0 zero 1.8");
  const QString bad = h.InFolder("broken.dat");
  ASSERT_TRUE(WriteBytes(bad, broken));
  h.platform.AnswerDialog(bad);
  h.platform.boxes.clear();
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);

  ASSERT_EQ(h.platform.boxes.size(), 2u);
  EXPECT_EQ(h.platform.boxes[1].title, "ERROR");
  EXPECT_EQ(h.platform.boxes[1].text,
            "This file cannot be read: line 5 (receptor position): \"zero\" IS NOT A NUMBER.\r\n"
            "The job in the window is unchanged.");
  EXPECT_EQ(h.w().txtControlFile()->text(), good);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "30");
  EXPECT_TRUE(h.job.SameJob(sample));
  EXPECT_TRUE(h.job.unsavedChanges);
}

// ZPH FILE: the job opens at start-up as File > Open opens it; a name of no
// file becomes the job's file without writing anything.
TEST_F(FileFixture, AFileNamedAtStartUpOpens) {
  JobModel sample = SampleJob();
  sample.RunSlot(1).RUNNAME.Set("Peak");
  const QString path = h.InFolder("start.dat");
  ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));
  h.commands->files().OpenAtStartUp(path);
  EXPECT_EQ(h.w().txtControlFile()->text(), path);
  EXPECT_EQ(h.w().grdM()->TextMatrix(13, 1), "Peak");
  EXPECT_TRUE(h.job.SameJob(sample));
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_TRUE(h.platform.dialogs.empty());

  const QString absent = h.InFolder("absent.dat");
  h.commands->files().OpenAtStartUp(absent);
  EXPECT_EQ(h.w().txtControlFile()->text(), absent);
  EXPECT_FALSE(QFile::exists(absent));
}

// A job in feet with its own roughness: the options follow the file without
// the units dialog, and the option handlers leave the file's values alone.
TEST_F(FileFixture, OpeningAFeetJobSelectsItsOptionsWithoutTheDialog) {
  JobModel sample = SampleJob();
  sample.SCALE = 0.3048f;
  sample.Z0 = 55;
  sample.ALT = 120;
  sample.Receptor(1).ZR = 5.9f;
  sample.Link(1).WL = 40;
  const QString path = h.InFolder("feet.dat");
  ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));

  bool dialogShown = false;
  QTimer guard;  // closes a units dialog that should not have come
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogShown = true;
      dialog->reject();
    }
  });
  guard.start(50);
  h.platform.AnswerDialog(path);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);

  EXPECT_FALSE(dialogShown);
  EXPECT_TRUE(h.w().optFeet()->isChecked());
  EXPECT_FALSE(h.w().optCancel()->isChecked());
  EXPECT_FLOAT_EQ(h.job.SCALE, 0.3048f);
  EXPECT_FLOAT_EQ(h.job.ALT, 120.0f);
  EXPECT_TRUE(h.w().optOtherRoughness()->isChecked());
  EXPECT_EQ(h.w().txtRoughness()->text(), "55");
  EXPECT_FLOAT_EQ(h.job.Z0, 55.0f);
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_TRUE(h.platform.boxes.empty());
}

TEST_F(FileFixture, SelectFileWithANewNameWritesTheJobThere) {
  h.TypeInto(h.w().txtJobTitle(), "Fresh", h.w().txtAltitude());
  const QString path = h.InFolder("fresh.dat");
  h.platform.AnswerBox(MsgResult::No);
  h.platform.AnswerDialog(path);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{kSaveQuestion});
  EXPECT_TRUE(ReadBytes(path).startsWith("Fresh "));
  EXPECT_EQ(h.w().txtControlFile()->text(), path);
  EXPECT_FALSE(h.job.unsavedChanges);

  // A new name that cannot be written is not taken: the job stays at its file.
  h.TypeInto(h.w().txtJobTitle(), "Fresher", h.w().txtAltitude());
  h.platform.boxes.clear();
  h.platform.AnswerBox(MsgResult::No);
  h.platform.AnswerDialog(h.InFolder("fuller.dat"));
  h.platform.FailNextWrite(FileError{61, "the disk is full"});
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), (std::vector<QString>{kSaveQuestion, CannotSave(h.InFolder("fuller.dat"), "the disk is full")}));
  EXPECT_EQ(h.w().txtControlFile()->text(), path);
  EXPECT_TRUE(h.job.unsavedChanges);
}

TEST_F(FileFixture, SelectFileCancelledChangesNothing) {
  h.job.unsavedChanges = true;
  h.platform.AnswerBox(MsgResult::Cancel);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  EXPECT_TRUE(h.platform.dialogs.empty());
  EXPECT_TRUE(h.job.cancelled);

  h.job.unsavedChanges = false;
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);  // dialog cancelled
  EXPECT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_TRUE(h.job.cancelled);
  EXPECT_EQ(h.w().txtControlFile()->text(), "");
}

// Yes to the question with the save dialog cancelled: the changed job must
// not be replaced by another file.
TEST_F(FileFixture, SelectFileKeepsAChangedJobWhoseSaveWasCancelled) {
  h.TypeInto(h.w().txtJobTitle(), "Keep me", h.w().txtAltitude());
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.AnswerDialog(std::nullopt);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  EXPECT_EQ(h.platform.dialogs.size(), 1u);  // the save dialog only
  EXPECT_EQ(h.job.JOB.str().substr(0, 7), "Keep me");
  EXPECT_TRUE(h.job.unsavedChanges);
}

TEST_F(FileFixture, SaveFileAsksForANameOnceThenWrites) {
  h.TypeInto(h.w().txtJobTitle(), "First", h.w().txtAltitude());
  const QString path = h.InFolder("saved.dat");
  h.platform.AnswerDialog(path);
  QTest::mouseClick(h.w().cmdSave(), Qt::LeftButton);
  ASSERT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_TRUE(h.platform.dialogs[0].save);
  EXPECT_EQ(h.w().txtControlFile()->text(), path);
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_TRUE(ReadBytes(path).startsWith("First "));

  // File > Save from page 1 stores the box being typed in first.
  h.w().txtJobTitle()->setFocus(Qt::MouseFocusReason);
  h.w().txtJobTitle()->selectAll();
  QTest::keyClicks(h.w().txtJobTitle(), "Second");
  h.w().mnuFSave()->trigger();
  EXPECT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_TRUE(ReadBytes(path).startsWith("Second "));
  EXPECT_FALSE(h.job.unsavedChanges);
}

TEST_F(FileFixture, SaveAsAlwaysAsksAndCancelChangesNothing) {
  const QString first = h.InFolder("a.dat");
  h.w().txtControlFile()->setText(first);
  h.w().mnuFSaveAs()->trigger();  // cancelled
  EXPECT_EQ(h.w().txtControlFile()->text(), first);
  EXPECT_FALSE(QFile::exists(first));

  const QString second = h.InFolder("b.dat");
  h.platform.AnswerDialog(second);
  h.w().mnuFSaveAs()->trigger();
  EXPECT_EQ(h.platform.dialogs.size(), 2u);
  EXPECT_EQ(h.w().txtControlFile()->text(), second);
  EXPECT_TRUE(QFile::exists(second));

  // A Save As that cannot write keeps the job's own file: the next Save
  // goes there, not to the place that failed.
  // The error box, while open, is over the window of the job's own file.
  h.platform.AnswerDialog(h.InFolder("c.dat"));
  h.platform.FailNextWrite(FileError{61, "the disk is full"});
  QString fileWhileAsked, captionWhileAsked;
  h.platform.WhileNextBoxIsOpen([&] {
    fileWhileAsked = h.w().txtControlFile()->text();
    captionWhileAsked = h.w().windowTitle();
  });
  h.w().mnuFSaveAs()->trigger();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{CannotSave(h.InFolder("c.dat"), "the disk is full")});
  EXPECT_EQ(fileWhileAsked, second);
  EXPECT_TRUE(captionWhileAsked.startsWith(QFileInfo(second).fileName() + " ")) << captionWhileAsked.toStdString();
  EXPECT_EQ(h.w().txtControlFile()->text(), second);
  EXPECT_FALSE(QFile::exists(h.InFolder("c.dat")));
  // Unnamed, the job stays so: Save asks for a name again.
  h.w().txtControlFile()->setText(QString());
  h.platform.AnswerDialog(h.InFolder("d.dat"));
  h.platform.FailNextWrite(FileError{61, "the disk is full"});
  h.w().mnuFSave()->trigger();
  EXPECT_EQ(h.w().txtControlFile()->text(), "");
}

TEST_F(FileFixture, NewAsksThenResets) {
  h.TypeInto(h.w().txtJobTitle(), "Old job", h.w().txtAltitude());
  h.platform.AnswerBox(MsgResult::Cancel);
  h.w().mnuFNew()->trigger();
  EXPECT_EQ(h.job.JOB.str().substr(0, 7), "Old job");

  h.platform.AnswerBox(MsgResult::No);
  h.w().mnuFNew()->trigger();
  EXPECT_EQ(h.job.JOB.str(), std::string(40, ' '));
  EXPECT_EQ(h.w().txtJobTitle()->text(), "");
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_EQ(h.platform.boxes.size(), 2u);
}

// A save that fails keeps the changes marked and the job in the window.
TEST_F(FileFixture, NewAfterAFailedSaveKeepsTheJob) {
  h.TypeInto(h.w().txtJobTitle(), "Old job", h.w().txtAltitude());
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.AnswerDialog(h.InFolder("x.dat"));
  h.platform.FailNextWrite(FileError{57, "the disk reported a read or write failure"});
  h.w().mnuFNew()->trigger();
  EXPECT_EQ(h.BoxTexts(), (std::vector<QString>{kSaveQuestion, CannotSave(h.InFolder("x.dat"),
                                                                          "the disk reported a read or write failure")}));
  EXPECT_EQ(h.job.JOB.str().substr(0, 7), "Old job");
  EXPECT_TRUE(h.job.unsavedChanges);
}

// Yes to the question: a save that worked goes on to the open dialog and the
// chosen job replaces the saved one; a save that failed stops there.
TEST_F(FileFixture, SelectFileAfterYesGoesOnOnlyWhenTheSaveWorked) {
  JobModel sample = SampleJob();
  const QString other = h.InFolder("other.dat");
  ASSERT_TRUE(WriteBytes(other, JobFileBytes(sample)));
  const QString mine = h.InFolder("mine.dat");
  h.w().txtControlFile()->setText(mine);

  h.TypeInto(h.w().txtJobTitle(), "Mine", h.w().txtAltitude());
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.AnswerDialog(other);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{kSaveQuestion});
  EXPECT_TRUE(ReadBytes(mine).startsWith("Mine "));
  EXPECT_EQ(h.w().txtControlFile()->text(), other);
  EXPECT_EQ(h.job.JOB.str().substr(0, 10), "Sample job");
  EXPECT_FALSE(h.job.unsavedChanges);

  h.platform.boxes.clear();
  h.platform.dialogs.clear();
  h.TypeInto(h.w().txtJobTitle(), "Unsaved", h.w().txtAltitude());
  h.platform.AnswerBox(MsgResult::Yes);
  h.platform.FailNextWrite(FileError{61, "the disk is full"});
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), (std::vector<QString>{kSaveQuestion, CannotSave(other, "the disk is full")}));
  EXPECT_TRUE(h.platform.dialogs.empty());
  EXPECT_EQ(h.job.JOB.str().substr(0, 7), "Unsaved");
  EXPECT_TRUE(h.job.unsavedChanges);
}

// File > Open, New and Save As from page 1 first take the focus from the box
// being typed in, so its value is stored before the command looks at the job.
TEST_F(FileFixture, MenuCommandsStoreTheBoxBeingTypedInFirst) {
  const QString path = h.InFolder("typed.dat");
  struct Case {
    QAction* menu;
    bool asks;  // the stored title makes the job changed: the question comes
  };
  const Case cases[] = {{h.w().mnuFOpen(), true}, {h.w().mnuFNew(), true},
                        {h.w().mnuFSaveAs(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu->text().toStdString());
    h.job.unsavedChanges = false;
    h.platform.boxes.clear();
    h.w().txtJobTitle()->setFocus(Qt::MouseFocusReason);
    h.w().txtJobTitle()->selectAll();
    QTest::keyClicks(h.w().txtJobTitle(), "Typed");
    if (c.asks) h.platform.AnswerBox(MsgResult::Cancel);
    else h.platform.AnswerDialog(path);
    c.menu->trigger();
    EXPECT_EQ(h.job.JOB.str().substr(0, 6), "Typed ");
    EXPECT_EQ(h.BoxTexts(), c.asks ? std::vector<QString>{kSaveQuestion} : std::vector<QString>{});
  }
  EXPECT_TRUE(ReadBytes(path).startsWith("Typed "));
}

}  // namespace
}  // namespace zph::testing
