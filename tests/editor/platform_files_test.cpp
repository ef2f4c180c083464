/*
 * Exercises the platform layer against real files, real child processes and the real shell, then
 * checks the scripted platform that other tests lean on. Most file and child tests let a
 * QtPlatform do the work and use a ScriptedPlatform only for its temporary folder; line reading is
 * checked through the scripted one. Expected texts, error numbers and script bytes are written out
 * as literals, so a change of wording or quoting shows up here. Children report through signals,
 * so a test must let the event loop run before it looks at how one ended.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cerrno>
#include <functional>

#include <QProcess>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/platform/child_process.h"
#include "editor/platform/file_ops.h"
#include "editor/platform/qt_platform.h"
#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

TEST(PlatformFiles, ReadsLinesEndedByCrLfOrLf) {
  ScriptedPlatform platform;
  const QDir folder(platform.ProgramFolder());
  // A line end closes a line and does not open another: "a\r\nb\r\n" is two lines, yet a last line
  // without an end still counts. Blank lines and trailing spaces are kept, so "a \r\n\r\n" gives
  // "a " and "". An empty file is a good read of no lines. Byte E9 must come back as one Latin-1
  // character, which decoding as UTF-8 would not give.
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
    // The same file serves each case, so the write has to replace the bytes of the case before.
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    const TextLines read = platform.ReadTextLines(path);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.lines, c.lines) << c.bytes.toStdString();
  }
}

// Every failure names the file, its folder, what was being done and the
// system's reason in words.
TEST(PlatformFiles, FailuresNameTheFileAndTheReason) {
  QtPlatform platform;
  ScriptedPlatform scratch;  // for its temporary folder
  const QDir folder(scratch.ProgramFolder());
  const QString where = QDir::toNativeSeparators(folder.path());
  ASSERT_TRUE(WriteBytes(folder.filePath("plain.dat"), "x"));
  ASSERT_TRUE(folder.mkdir("sub"));
  // Shared by the lambdas below, which capture it by reference; the loop compares it after each
  // call.
  FileError error;
  // In these rows 53 goes with a missing file, and 76 with a folder that is missing or turns out
  // to be a file.
  const struct {
    const char* name;
    std::function<bool()> fails;
    QString text;
    int number;
  } cases[] = {
      {"read a missing file",
       [&] {
         // ReadTextLines hands its error back inside the result, not through a pointer, so it is
         // copied to where the loop looks.
         const TextLines read = platform.ReadTextLines(folder.filePath("absent.dat"));
         error = read.error;
         return !read.ok;
       },
       "Cannot read absent.dat in the folder " + where + ": there is no such file.", 53},
      {"read in a missing folder", [&] { return !platform.ReadFileBytes(folder.filePath("none/absent.dat"), &error); },
       "Cannot read absent.dat in the folder " + where + "/none: the folder does not exist.", 76},
      {"read a folder", [&] { return !platform.ReadFileBytes(folder.filePath("sub"), &error); },
       "Cannot read sub in the folder " + where + ": that name is a folder, not a file.", 0},
      {"save in a missing folder", [&] { return !platform.WriteTextFile(folder.filePath("none/out.dat"), "x", &error); },
       "Cannot save out.dat in the folder " + where + "/none: the folder does not exist.", 76},
      {"save below a file", [&] { return !platform.WriteTextFile(folder.filePath("plain.dat/out.dat"), "x", &error); },
       "Cannot save out.dat in the folder " + where + "/plain.dat: plain.dat is a file, not a folder.", 76},
      {"remove a missing file", [&] { return !platform.RemoveFile(folder.filePath("absent.dat"), &error); },
       "Cannot remove absent.dat in the folder " + where + ": there is no such file.", 53},
      {"copy a missing file", [&] { return !platform.CopyFileTo(folder.filePath("absent.dat"), folder.filePath("b"), &error); },
       "Cannot copy absent.dat in the folder " + where + ": there is no such file.", 53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from a fresh error, so the text compared can only come from this case's call.
    error = FileError();
    EXPECT_TRUE(c.fails());
    EXPECT_EQ(error.BoxText(), c.text);
    // A row with number 0 leaves the number unchecked; only its text counts.
    if (c.number) EXPECT_EQ(error.number, c.number);
  }
}

// The system's error numbers in words, for the failures a user meets.
TEST(PlatformFiles, ReasonsInWords) {
  ScriptedPlatform scratch;
  const QDir folder(scratch.ProgramFolder());
  const QString file = folder.filePath("job.dat");
  // The error numbers are passed straight in, so no full or read-only disk is needed to get their
  // wording.
  const struct {
    int err;
    fileops::Access access;
    QString reason;
  } cases[] = {
      {ENOSPC, fileops::Access::Write, "the disk is full"},
      {EROFS, fileops::Access::Write, "the disk is read-only"},
      {EACCES, fileops::Access::Write, "the folder is read-only"},
      {EACCES, fileops::Access::Read, "there is no such file"},  // it is not there at all
      {EFBIG, fileops::Access::Write, "the file would be larger than this system allows"},
      {EIO, fileops::Access::Write, "the disk reported a read or write failure"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileops::Reason(c.err, file, c.access), c.reason) << c.err;
  // The file may be created only now: in the loop above, EACCES on reading had to answer that
  // there is no such file. With the file in place the same number and access mean a refused read,
  // so the reason depends on the disk as well as on the number.
  ASSERT_TRUE(WriteBytes(file, "x"));
  EXPECT_EQ(fileops::Reason(EACCES, file, fileops::Access::Read), "you may not read it");
}

TEST(PlatformFiles, WriteReplacesWholeOrNotAtAll) {
  QtPlatform platform;
  ScriptedPlatform scratch;
  const QDir folder(scratch.ProgramFolder());
  const QString path = folder.filePath("job.dat");
  // The earlier text is longer than the new one, so writing over it without cutting it short would
  // leave a tail after "new".
  ASSERT_TRUE(WriteBytes(path, "a much longer earlier job file\r\n"));
  FileError error;
  ASSERT_TRUE(platform.WriteTextFile(path, "new\r\n", &error));
  EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
  // A target that cannot be replaced (a folder in its place) leaves it as it
  // was and no temporary file behind.
  const QString blocked = folder.filePath("blocked.dat");
  ASSERT_TRUE(folder.mkdir("blocked.dat"));
  // The file inside would be lost if the save cleared the folder out of its way.
  ASSERT_TRUE(WriteBytes(folder.filePath("blocked.dat/inside"), "kept"));
  EXPECT_FALSE(platform.WriteTextFile(blocked, "new\r\n", &error));
  // Which number it is depends on the system; it only has to be set.
  EXPECT_NE(error.number, 0);
  EXPECT_EQ(ReadBytes(folder.filePath("blocked.dat/inside")), QByteArray("kept"));
  // Only files are listed, so the folder blocked.dat is not counted and a visible leftover would
  // make it two.
  EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);  // job.dat only
}

TEST(PlatformFiles, CopyExistsAndRemove) {
  QtPlatform platform;
  ScriptedPlatform scratch;
  const QDir folder(scratch.ProgramFolder());
  const QString from = folder.filePath("job.dat"), to = folder.filePath("KS$.IN");
  ASSERT_TRUE(WriteBytes(from, "deck\r\n"));
  // The target already exists and is longer. QFile::copy refuses an existing target, so CopyFileTo
  // has to replace it, and wholly.
  ASSERT_TRUE(WriteBytes(to, "an earlier, longer copy\r\n"));
  FileError error;
  EXPECT_TRUE(platform.CopyFileTo(from, to, &error));
  EXPECT_EQ(ReadBytes(to), QByteArray("deck\r\n"));
  EXPECT_TRUE(platform.FileExists(to));
  EXPECT_FALSE(platform.FileExists(folder.path()));  // a folder is no file
  EXPECT_TRUE(platform.RemoveFile(to, &error));
  EXPECT_FALSE(platform.FileExists(to));
}

// A child runs in the folder it is given, passes on its standard error and
// reports how it ended; the event loop, not a wait, hears of it.
TEST(PlatformChild, ReportsExitStartFailureSignalAndStandardError) {
  QtPlatform platform;
  ScriptedPlatform scratch;  // for its temporary folder
  const QString folder = scratch.ProgramFolder();
  QByteArray err;
  // One command shows three things: made.txt has a relative name, so it lands in the child's
  // working folder; the echo goes to standard error; and 3 is an exit code that neither success
  // nor a usual failure would give.
  const ProcessResult ok = testing::RunChildToEnd(
      platform, "/bin/sh", {"-c", "echo x > made.txt; echo 'run 1 of 2' >&2; exit 3"}, folder, &err);
  EXPECT_TRUE(ok.started);
  EXPECT_EQ(ok.exitCode, 3);
  EXPECT_FALSE(ok.crashed);
  EXPECT_EQ(err, "run 1 of 2\n");
  EXPECT_TRUE(platform.FileExists(QDir(folder).filePath("made.txt")));
  // A program that cannot start must still produce a result, or this call would have nothing to
  // return.
  EXPECT_FALSE(testing::RunChildToEnd(platform, "./no-such-program", {}, folder).started);
  // $$ is the shell's own process number, and signal 9 cannot be caught. After a crash exitCode
  // holds the signal, here 9, so read crashed before taking it for an exit status.
  const ProcessResult killed = testing::RunChildToEnd(platform, "/bin/sh", {"-c", "kill -9 $$"}, folder);
  EXPECT_TRUE(killed.crashed);
  EXPECT_EQ(killed.exitCode, 9);
}

// Cancel ends a program that would run for a minute, at once.
TEST(PlatformChild, CancelEndsTheProgram) {
  QtPlatform platform;
  ScriptedPlatform scratch;
  // exec puts sleep in the shell's own process, so there is one process to end; without it, ending
  // the shell could leave sleep running. StartChild only prepares the child: it runs from Start()
  // on.
  std::unique_ptr<ChildProcess> child = platform.StartChild("/bin/sh", {"-c", "exec sleep 60"}, scratch.ProgramFolder());
  bool ended = false;
  // Connected before Start(), so that the end cannot go by unheard.
  QObject::connect(child.get(), &ChildProcess::finished, [&](const ProcessResult&) { ended = true; });
  child->Start();
  // Wait until it really runs, so that Cancel is tried on a live program and not on one still
  // starting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return child->Running(); }, 5000));
  QElapsedTimer clock;
  clock.start();
  child->Cancel();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
  // The 10 seconds above only bound the wait; the end itself must come in less than kGraceMsec.
  EXPECT_LT(clock.elapsed(), QtChildProcess::kGraceMsec);
  EXPECT_FALSE(child->Running());
}

TEST(PlatformNames, WindowsAndUnixNames) {
  const PlatformNames windows = PlatformNames::Windows();
  EXPECT_EQ(windows.requiredFiles, (QStringList{"Kestrel.exe", "Kestrel.pif", "RunMe.pif"}));
  const PlatformNames posix = PlatformNames::Unix();
  EXPECT_EQ(posix.requiredFiles, QStringList{"Kestrel"});
  // Each extension is listed in lower case, capitalised and in upper case, because file names may
  // be matched by case. The plain * needs no variants. Types are joined by two semicolons, as Qt
  // expects.
  EXPECT_EQ(QtPlatform::QtFilter(kDatFilter), "Dat Files (*.dat *.Dat *.DAT);;All Files (*)");
  EXPECT_EQ(QtPlatform::QtFilter("PNG Images (*.png)|*.png"), "PNG Images (*.png *.Png *.PNG)");
}

// The script's one line: the model's path quoted so that each shell takes
// it literally, then only fixed names. Written out by hand per shell's
// quoting rules: sh ends a single-quoted text at a quote ('\'' puts one in);
// cmd.exe expands %NAME% even inside double quotes (%% is one percent sign).
TEST(PlatformNames, RunScriptQuotesTheModelsPath) {
  // No value in script means that the path gets no script at all; large is left out of rows that
  // do not set it.
  struct Case {
    bool windows;
    QString model;
    std::optional<QByteArray> script;
    bool large = false;
  };
  // In sh, exec lets the model take over the shell's process. The quote in o'neil closes the
  // quoted text, adds an escaped quote and opens it again: 'o'\''neil'. The Windows rows turn
  // slashes into backslashes and end in CR LF. A double quote in a Windows path has no form inside
  // double quotes, so that row expects no script.
  const Case cases[] = {
      {false, "/opt/zph/Kestrel", "exec '/opt/zph/Kestrel' --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n"},
      {false, "/opt/zph/Kestrel", "exec '/opt/zph/Kestrel' --large --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n", true},
      {true, "C:/ZPH/Kestrel.exe", "\"C:\\ZPH\\Kestrel.exe\" --large --results KS$.JSON <KS$.IN >KS$.OUT\r\n", true},
      {false, "/home/o'neil/my $HOME; rm -rf ~/`x`/Kestrel",
       "exec '/home/o'\\''neil/my $HOME; rm -rf ~/`x`/Kestrel' --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n"},
      {true, "C:/Program Files/ZPH/Kestrel.exe",
       "\"C:\\Program Files\\ZPH\\Kestrel.exe\" --results KS$.JSON <KS$.IN >KS$.OUT\r\n"},
      {true, "C:/100% & more/Kestrel.exe", "\"C:\\100%% & more\\Kestrel.exe\" --results KS$.JSON <KS$.IN >KS$.OUT\r\n"},
      {true, "C:/a\"b/Kestrel.exe", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.toStdString());
    const PlatformNames names = c.windows ? PlatformNames::Windows() : PlatformNames::Unix();
    EXPECT_EQ(names.RunScriptBytes(c.model, c.large), c.script);
  }
}

// A path as sh reads it back: the quoted line, run by the real shell with
// the quoted word echoed instead of started, gives the path unchanged.
TEST(PlatformNames, ShellReadsTheQuotedPathBackUnchanged) {
  // Each odd part would come out changed if sh read it as syntax: the quotes would vanish, and $(
  // ) and the backticks would be replaced by output. The doubled backslash is one backslash before
  // an n, not a line break.
  const QString model = "/tmp/it's a \"test\" $(touch pwned) `id` \\n/Kestrel";
  const QByteArray line = *PlatformNames::Unix().RunScriptBytes(model);
  ASSERT_TRUE(line.startsWith("exec "));
  // Cuts out the quoted word: 5 is the length of "exec ", and without the large option "
  // --results" follows the path directly.
  const QByteArray word = line.mid(5, line.indexOf(" --results") - 5);
  QProcess sh;
  // printf with %s adds no line end and leaves backslashes alone, where echo in some shells would
  // turn \n into a line break.
  sh.start("/bin/sh", {"-c", "printf '%s' " + QString::fromLocal8Bit(word)});
  ASSERT_TRUE(sh.waitForFinished());
  EXPECT_EQ(QString::fromLocal8Bit(sh.readAllStandardOutput()), model);
}

TEST(ScriptedPlatform, AnswersInOrderAndRecordsWhatWasShown) {
  ScriptedPlatform platform;
  platform.AnswerBox(MsgResult::No);
  EXPECT_EQ(platform.MsgBox("Save?", "T", MsgButtons::YesNoCancel, MsgIcon::Exclamation),
            MsgResult::No);
  // The one queued answer is used up, so this box gets the default Yes and is counted as
  // unanswered. It is recorded all the same, with the answer it was given.
  EXPECT_EQ(platform.MsgBox("Next", "T", MsgButtons::YesNoCancel), MsgResult::Yes);
  EXPECT_EQ(platform.unansweredBoxes(), 1u);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(platform.boxes[1].answer, MsgResult::Yes);

  // Save and open dialogs take from one queue in the order of the calls. A queued nullopt is a
  // cancel on purpose.
  platform.AnswerDialog(QStringLiteral("/tmp/a.dat"));
  platform.AnswerDialog(std::nullopt);
  EXPECT_EQ(platform.SaveFileDialog("/f", kDatFilter, ""), QStringLiteral("/tmp/a.dat"));
  EXPECT_FALSE(platform.OpenFileDialog("/f", kDatFilter, ""));
  EXPECT_FALSE(platform.OpenFileDialog("/f", kDatFilter, ""));  // nothing queued: cancelled
  ASSERT_EQ(platform.dialogs.size(), 3u);
  EXPECT_TRUE(platform.dialogs[0].save);
  EXPECT_EQ(platform.dialogs[1].filter, kDatFilter);

  int fired = 0;
  // The 100 ms are never waited for: the callback runs only inside FireTimers, and the second call
  // finds it already spent.
  platform.SingleShot(100, nullptr, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  platform.FireTimers();
  platform.FireTimers();
  EXPECT_EQ(fired, 1);

  QString seenFolder;
  // This function plays the program: it notes the current folder while it runs and picks the exit
  // code from the number of arguments. The single "RunMe.sh" gives 0.
  platform.ScriptProcesses([&](const StartedProcess& p) {
    seenFolder = QDir::currentPath();
    return ProcessResult{true, p.arguments.size() == 1 ? 0 : 1, false};
  });
  EXPECT_EQ(testing::RunChildToEnd(platform, "/bin/sh", {"RunMe.sh"}, platform.UserDataFolder()).exitCode, 0);
  ASSERT_EQ(platform.processes.size(), 1u);
  EXPECT_EQ(platform.processes[0].folder, platform.UserDataFolder());
  // A temporary folder may be reached through a symbolic link, so both paths are resolved before
  // they are compared.
  EXPECT_EQ(QDir(seenFolder).canonicalPath(), QDir(platform.UserDataFolder()).canonicalPath());
}

}  // namespace
}  // namespace zph
