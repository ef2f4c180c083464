/*
 * Tests the platform layer's file, process, naming and dialog calls: some run on real files and
 * /bin/sh, others on answers the test has queued. The file tests work in the folder that a
 * ScriptedPlatform gives through ProgramFolder(), even where a QtPlatform makes the calls.
 * WriteBytes and ReadBytes prepare and inspect the files apart from the calls being tested. The
 * run script is checked byte for byte, and then /bin/sh itself reads a quoted path back.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/platform/qt_platform.h"
#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// A line break ends a line and does not part two, so a final one adds no empty line: "a \r\n\r\n"
// is two lines, "a " with its blank kept and an empty one.
TEST(PlatformFiles, ReadsLinesEndedByCrLfOrLf) {
  ScriptedPlatform platform;
  const QDir folder(platform.ProgramFolder());
  // In the last case the byte E9 is followed by a plain letter, which is not valid UTF-8, so
  // decoding the file as UTF-8 would fail it.
  const struct {
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a \r\n\r\n", {"a ", ""}},
      {"", {}},
      {"\xe9t\xe9\r\n", {QString::fromLatin1("\xe9t\xe9")}},
  };
  for (const auto& c : cases) {
    const QString path = folder.filePath("lines.txt");
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    const TextLines read = platform.ReadTextLines(path);
    // Holds for the empty file too: no lines is a result, not a failure.
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.lines, c.lines) << c.bytes.toStdString();
  }
}

// The number tells the two kinds of absence apart: 53 when the folder is there but the file is
// not, 76 when a folder on the way is missing.
TEST(PlatformFiles, FailuresCarryNumberAndDescription) {
  QtPlatform platform;
  ScriptedPlatform scratch;  // for its temporary folder
  const QDir folder(scratch.ProgramFolder());
  const TextLines missing = platform.ReadTextLines(folder.filePath("absent.dat"));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error.BoxText(), "Error 53: File not found");
  EXPECT_EQ(platform.ReadTextLines(folder.filePath("none/absent.dat")).error.BoxText(),
            "Error 76: Path not found");
  // A folder cannot be read as text; only the failure is checked, not its number.
  EXPECT_FALSE(platform.ReadTextLines(folder.path()).ok);

  FileError error;
  EXPECT_FALSE(platform.WriteTextFile(folder.filePath("none/out.dat"), "x", &error));
  EXPECT_EQ(error.BoxText(), "Error 76: Path not found");
  // The error still holds 76 from the write above, so 53 shows that RemoveFile filled it in
  // afresh.
  EXPECT_FALSE(platform.RemoveFile(folder.filePath("absent.dat"), &error));
  EXPECT_EQ(error.number, 53);
  EXPECT_FALSE(platform.CopyFileTo(folder.filePath("absent.dat"), folder.filePath("b"), &error));
  EXPECT_EQ(error.number, 53);
}

TEST(PlatformFiles, WriteReplacesWholeOrNotAtAll) {
  QtPlatform platform;
  ScriptedPlatform scratch;
  const QDir folder(scratch.ProgramFolder());
  const QString path = folder.filePath("job.dat");
  // 32 bytes are replaced by 5, so a write over the old file that did not shorten it would leave a
  // tail for the comparison to find.
  ASSERT_TRUE(WriteBytes(path, "a much longer earlier job file\r\n"));
  FileError error;
  ASSERT_TRUE(platform.WriteTextFile(path, "new\r\n", &error));
  EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
  // A target that cannot be replaced (a folder in its place) leaves it as it
  // was and no temporary file behind.
  const QString blocked = folder.filePath("blocked.dat");
  ASSERT_TRUE(folder.mkdir("blocked.dat"));
  // The file inside keeps the folder from being removed as an empty one, and its bytes show
  // afterwards that nothing was touched.
  ASSERT_TRUE(WriteBytes(folder.filePath("blocked.dat/inside"), "kept"));
  EXPECT_FALSE(platform.WriteTextFile(blocked, "new\r\n", &error));
  EXPECT_NE(error.number, 0);
  EXPECT_EQ(ReadBytes(folder.filePath("blocked.dat/inside")), QByteArray("kept"));
  // QDir::Files leaves folders out, so blocked.dat does not count.
  EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);  // job.dat only
}

TEST(PlatformFiles, CopyExistsAndRemove) {
  QtPlatform platform;
  ScriptedPlatform scratch;
  const QDir folder(scratch.ProgramFolder());
  const QString from = folder.filePath("job.dat"), to = folder.filePath("KS$.IN");
  ASSERT_TRUE(WriteBytes(from, "deck\r\n"));
  // The target exists and is longer than the source. QFile::copy alone refuses an existing target,
  // so CopyFileTo has to replace it, and no tail may remain.
  ASSERT_TRUE(WriteBytes(to, "an earlier, longer copy\r\n"));
  FileError error;
  EXPECT_TRUE(platform.CopyFileTo(from, to, &error));
  EXPECT_EQ(ReadBytes(to), QByteArray("deck\r\n"));
  EXPECT_TRUE(platform.FileExists(to));
  EXPECT_FALSE(platform.FileExists(folder.path()));  // a folder is no file
  EXPECT_TRUE(platform.RemoveFile(to, &error));
  EXPECT_FALSE(platform.FileExists(to));
}

TEST(PlatformFiles, RunAndWaitReportsExitAndStartFailure) {
  QtPlatform platform;
  ScriptedPlatform scratch;
  const QString before = platform.CurrentFolder();
  // The shell writes made.txt by a relative name, so finding it in this folder shows that the
  // child process starts in the folder set here.
  ASSERT_TRUE(platform.SetCurrentFolder(scratch.ProgramFolder()));
  const ProcessResult ok = platform.RunAndWait("/bin/sh", {"-c", "echo x > made.txt; exit 3"});
  EXPECT_TRUE(ok.started);
  // A nonzero exit code is still a normal end: started is true and crashed false.
  EXPECT_EQ(ok.exitCode, 3);
  EXPECT_FALSE(ok.crashed);
  EXPECT_TRUE(platform.FileExists(QDir(scratch.ProgramFolder()).filePath("made.txt")));
  const ProcessResult none = platform.RunAndWait("./no-such-program", {});
  EXPECT_FALSE(none.started);
  // $$ is the shell's own process number, so it ends by a signal and not by an exit, which is what
  // crashed reports.
  const ProcessResult killed = platform.RunAndWait("/bin/sh", {"-c", "kill -9 $$"});
  EXPECT_TRUE(killed.crashed);
  // The current folder belongs to the whole process, so it is put back for later tests, and before
  // scratch goes out of scope.
  platform.SetCurrentFolder(before);
}

TEST(PlatformNames, WindowsAndUnixNames) {
  const PlatformNames windows = PlatformNames::Windows();
  EXPECT_EQ(windows.requiredFiles, (QStringList{"Kestrel.exe", "Kestrel.pif", "RunMe.pif"}));
  const PlatformNames posix = PlatformNames::Unix();
  EXPECT_EQ(posix.requiredFiles, QStringList{"Kestrel"});
  EXPECT_EQ(QtPlatform::QtFilter(kDatFilter), "Dat Files (*.Dat *.dat *.DAT);;All Files (*)");
}

// The script's one line: the model's path quoted so that each shell takes
// it literally, then only fixed names. Written out by hand per shell's
// quoting rules: sh ends a single-quoted text at a quote ('\'' puts one in);
// cmd.exe expands %NAME% even inside double quotes (%% is one percent sign).
TEST(PlatformNames, RunScriptQuotesTheModelsPath) {
  // An empty script means that the path is refused. The large flag defaults to false, so only the
  // rows that want --large name it.
  struct Case {
    bool windows;
    QString model;
    std::optional<QByteArray> script;
    bool large = false;
  };
  const Case cases[] = {
      {false, "/opt/zph/Kestrel", "'/opt/zph/Kestrel' --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n"},
      {false, "/opt/zph/Kestrel", "'/opt/zph/Kestrel' --large --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n", true},
      {true, "C:/ZPH/Kestrel.exe", "\"C:\\ZPH\\Kestrel.exe\" --large --results KS$.JSON <KS$.IN >KS$.OUT\r\n", true},
      {false, "/home/o'neil/my $HOME; rm -rf ~/`x`/Kestrel",
       "'/home/o'\\''neil/my $HOME; rm -rf ~/`x`/Kestrel' --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n"},
      {true, "C:/Program Files/ZPH/Kestrel.exe",
       "\"C:\\Program Files\\ZPH\\Kestrel.exe\" --results KS$.JSON <KS$.IN >KS$.OUT\r\n"},
      {true, "C:/100% & more/Kestrel.exe", "\"C:\\100%% & more\\Kestrel.exe\" --results KS$.JSON <KS$.IN >KS$.OUT\r\n"},
      {true, "C:/a\"b/Kestrel.exe", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.toStdString());
    const PlatformNames names = c.windows ? PlatformNames::Windows() : PlatformNames::Unix();
    // Compares optionals, so a row that expects a refusal fails if any bytes come back, even none.
    EXPECT_EQ(names.RunScriptBytes(c.model, c.large), c.script);
  }
}

// A path as sh reads it back: the quoted line, run by the real shell with
// the quoted word echoed instead of started, gives the path unchanged.
TEST(PlatformNames, ShellReadsTheQuotedPathBackUnchanged) {
  // Holds both kinds of quote, both forms of command substitution and a backslash, so a gap in the
  // quoting would change the printed text.
  const QString model = "/tmp/it's a \"test\" $(touch pwned) `id` \\n/Kestrel";
  const QByteArray line = *PlatformNames::Unix().RunScriptBytes(model);
  // Without --large the quoted path is all that stands before " --results", and the path itself
  // does not contain that text.
  const QByteArray word = line.left(line.indexOf(" --results"));
  QProcess sh;
  // printf '%s' prints its argument as it is, where some shells' echo would turn \n into a line
  // break.
  sh.start("/bin/sh", {"-c", "printf '%s' " + QString::fromLocal8Bit(word)});
  ASSERT_TRUE(sh.waitForFinished());
  EXPECT_EQ(QString::fromLocal8Bit(sh.readAllStandardOutput()), model);
}

TEST(ScriptedPlatform, AnswersInOrderAndRecordsWhatWasShown) {
  ScriptedPlatform platform;
  platform.AnswerBox(MsgResult::No);
  EXPECT_EQ(platform.MsgBox("Save?", "T", MsgButtons::YesNoCancel, MsgIcon::Exclamation),
            MsgResult::No);
  // With the queue empty the box is answered Yes and counted as unanswered, but still recorded
  // like the first.
  EXPECT_EQ(platform.MsgBox("Next", "T", MsgButtons::YesNoCancel), MsgResult::Yes);
  EXPECT_EQ(platform.unansweredBoxes(), 1u);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(platform.boxes[1].answer, MsgResult::Yes);

  // Save and open dialogs draw on one queue: the path goes to the save dialog, and nullopt cancels
  // the open dialog after it.
  platform.AnswerDialog(QStringLiteral("/tmp/a.dat"));
  platform.AnswerDialog(std::nullopt);
  EXPECT_EQ(platform.SaveFileDialog("/f", kDatFilter, ""), QStringLiteral("/tmp/a.dat"));
  EXPECT_FALSE(platform.OpenFileDialog("/f", kDatFilter, ""));
  EXPECT_FALSE(platform.OpenFileDialog("/f", kDatFilter, ""));  // nothing queued: cancelled
  ASSERT_EQ(platform.dialogs.size(), 3u);
  EXPECT_TRUE(platform.dialogs[0].save);
  EXPECT_EQ(platform.dialogs[1].filter, kDatFilter);

  int fired = 0;
  // The 100 ms are not waited for: the callback is held until FireTimers, and the second
  // FireTimers finds it already used up.
  platform.SingleShot(100, nullptr, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  platform.FireTimers();
  platform.FireTimers();
  EXPECT_EQ(fired, 1);

  // The function decides the result from the recorded call: one argument, as in {"RunMe.sh"},
  // gives exit code 0, any other number gives 1.
  platform.ScriptProcesses([](const StartedProcess& p) {
    return ProcessResult{true, p.arguments.size() == 1 ? 0 : 1, false};
  });
  EXPECT_EQ(platform.RunAndWait("/bin/sh", {"RunMe.sh"}).exitCode, 0);
  ASSERT_EQ(platform.processes.size(), 1u);
  EXPECT_EQ(platform.processes[0].folder, platform.CurrentFolder());
}

}  // namespace
}  // namespace zph
