// A job read from bytes written to a file of the scripted platform's
// program folder, and the boxes the reading showed.
#pragma once

#include <gtest/gtest.h>

#include <QDir>

#include "editor/jobfile/job_file_reader.h"
#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph::testing {

class JobReader : public ::testing::Test {
 protected:
  ReadOutcome Read(const QByteArray& bytes) {
    const QString path = QDir(platform.ProgramFolder()).filePath("in.dat");
    EXPECT_TRUE(WriteBytes(path, bytes));
    return ReadFile(path, job, platform);
  }
  void ExpectOnlyBox(const QString& text, const QString& title, MsgButtons buttons) {
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, text);
    EXPECT_EQ(platform.boxes[0].title, title);
    EXPECT_EQ(platform.boxes[0].buttons, buttons);
  }
  void ExpectError(const QString& text) { ExpectOnlyBox(text, "ERROR", MsgButtons::OK); }

  ScriptedPlatform platform;
  JobModel job;
};

}  // namespace zph::testing
