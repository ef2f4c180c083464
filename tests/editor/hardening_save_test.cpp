// Saves that the operating system refuses, through the real file operations:
// the job file on disk stays as it was, the job keeps its unsaved-changes
// mark, an "ERROR" box says what happened, and nothing goes on as if saved.
//
// The tests run as root on CI, where a read-only folder stops nothing. Two
// refusals that hold for root too: a file-size limit on the process (the
// write of the new contents fails part way, as on a full disk), and a path
// whose parent is a regular file (no file can be created there at all).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/launch/model_run.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// While alive, no file of this process may grow beyond `bytes`; a write past
// it fails with an error instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

struct RefusedSave : ::testing::Test {
  ZphHarness h;
  QString jobPath;
  QByteArray savedBytes;

  void SetUp() override {
    JobModel sample = SampleJob();
    jobPath = h.InFolder("sample.dat");
    savedBytes = JobFileBytes(sample);
    ASSERT_TRUE(WriteBytes(jobPath, savedBytes));
    h.platform.AnswerDialog(jobPath);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    ASSERT_FALSE(h.job.unsavedChanges);
    h.TypeInto(h.w().txtJobTitle(), "Changed job", h.w().txtAltitude());
    ASSERT_TRUE(h.job.unsavedChanges);
    h.platform.boxes.clear();
    h.platform.dialogs.clear();
    folderBefore = Entries();
  }

  QStringList Entries() { return QDir(h.Folder()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

  // The one box shown is the write error, and the job and its file are as
  // they were before the save was tried.
  void ExpectRefused(const QString& expected) {
    ASSERT_EQ(h.BoxTexts().size(), 1u) << h.BoxTexts().size() << " boxes";
    const ShownBox& box = h.platform.boxes[0];
    EXPECT_EQ(box.title, "ERROR");
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.text, expected);
    EXPECT_TRUE(h.job.unsavedChanges);
    EXPECT_EQ(h.job.JOB.str().substr(0, 11), "Changed job");
    EXPECT_EQ(ReadBytes(jobPath), savedBytes);
    EXPECT_EQ(Entries(), folderBefore);  // no half-written file left beside it
  }

  QStringList folderBefore;
};

TEST_F(RefusedSave, WriteFailingPartWayKeepsTheEarlierFile) {
  {
    FileSizeLimit limit(64);
    QTest::mouseClick(h.w().cmdSave(), Qt::LeftButton);
  }
  ExpectRefused(CannotSave(jobPath, "the file would be larger than this system allows"));
  h.platform.boxes.clear();
  QTest::mouseClick(h.w().cmdSave(), Qt::LeftButton);  // the same save, now allowed
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_TRUE(ReadBytes(jobPath).startsWith("Changed job"));
}

TEST_F(RefusedSave, SaveAsUnderARegularFile) {
  h.platform.AnswerDialog(QDir(jobPath).filePath("job.dat"));  // "sample.dat/job.dat"
  h.w().mnuFSaveAs()->trigger();
  ExpectRefused(CannotSave(QDir(jobPath).filePath("job.dat"), "sample.dat is a file, not a folder"));
}

// Run saves a changed job first; when that save fails the model is not run
// on the earlier file.
TEST_F(RefusedSave, RunStopsWhenItsSaveFails) {
  {
    FileSizeLimit limit(64);
    h.RunToEnd();
  }
  ExpectRefused(CannotSave(jobPath, "the file would be larger than this system allows"));
  EXPECT_TRUE(h.platform.processes.empty());
  EXPECT_TRUE(h.platform.viewedFiles.empty());
  EXPECT_FALSE(QFile::exists(h.InFolder(kJobScratchFile)));
}

}  // namespace
}  // namespace zph::testing
