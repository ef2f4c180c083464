// The real main window with every command attached, over a ScriptedPlatform
// whose program folder is a fresh temporary folder. Shown and active, so
// focus moves and key events behave as on a desktop.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <ostream>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/scripted_platform.h"
#include "editor/dialogs/about_window.h"
#include "editor/dialogs/help_window.h"
#include "editor/app/run_commands.h"
#include "editor/app/zph_commands.h"
#include "editor/dialogs/units_dialog.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zph::testing {

inline void EnsureQtApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "editor_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

struct ZphHarness {
  ZphHarness() {
    EnsureQtApplication();
    window = std::make_unique<MainWindow>(platform, job);
    owned = std::make_unique<ZphCommands>(*window);
    commands = owned.get();
    commands->run().onQuit = [this] { ++quits; };
    window->resize(1100, 760);
    window->show();
    window->activateWindow();
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window.get());
    platform.boxes.clear();  // what start-up said is not the test's business
    InstallModel("#!/bin/sh\nexit 0\n");  // the window checks for it at every reset
  }
  ~ZphHarness() {
    owned.reset();
    window.reset();
  }

  MainWindow& w() { return *window; }
  QString Folder() { return platform.ProgramFolder(); }
  QString InFolder(const QString& name) { return QDir(Folder()).filePath(name); }

  // Something that passes for the model on this platform.
  void InstallModel(const QByteArray& script) {
    const QString path = InFolder(platform.Names().modelProgram);
    QFile::remove(path);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(script);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }

  // The real model in the program folder, in place of the stand-in.
  bool InstallRealModel() {
    const QString model = InFolder(platform.Names().modelProgram);
    QFile::remove(model);
    return QFile::copy(QStringLiteral(KESTREL_EXE), model) &&
           QFile::setPermissions(model, QFile::permissions(model) | QFileDevice::ExeOwner);
  }

  // A click on cell (row, col) of `grid`, where a user clicks it.
  static void ClickCell(GridControl* grid, int row, int col) {
    grid->setFocus(Qt::MouseFocusReason);
    grid->SetRowCol(row, col);
    const QPoint centre = grid->CellRectInGrid().center() - grid->viewport()->pos();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(grid->Row(), row);
    ASSERT_EQ(grid->Col(), col);
  }
  // Clicks the cell, types the text key by key where the focus is, Enter.
  static void TypeCell(GridControl* grid, int row, int col, const QString& text) {
    ClickCell(grid, row, col);
    for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  // A click on tab `tab` (1..5) of the tab strip.
  void ClickTab(int tab) {
    QTabBar* bar = window->tabMain();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
  }

  // Clicks an option button on its indicator, where a user clicks it.
  static void Choose(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }

  // Leaves a text box as a user does: focus in, type over, focus elsewhere.
  void TypeInto(TextBox* box, const QString& text, QWidget* next) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus(Qt::MouseFocusReason);
  }

  // Answers the units dialog that the next action opens.
  void AnswerUnits(bool setUnits, bool convert, bool ok) {
    QTimer::singleShot(0, window.get(), [=, this] {
      auto* dialog = qobject_cast<UnitsDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seenUnitCaptions = {dialog->chkSet()->text(), dialog->chkConvert()->text()};
      if (dialog->chkSet()->isChecked() != setUnits) QTest::mouseClick(dialog->chkSet(), Qt::LeftButton);
      if (dialog->chkConvert()->isChecked() != convert)
        QTest::mouseClick(dialog->chkConvert(), Qt::LeftButton);
      QTest::mouseClick(ok ? dialog->cmdOK() : dialog->cmdCancel(), Qt::LeftButton);
    });
  }

  // The window's picture into $ZPH_SCREENS/name, when that is set.
  void Shoot(const char* name) {
    const QString folder = qEnvironmentVariable("ZPH_SCREENS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(100);
    window->grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
  }

  // `job` written to `name` in the program folder and opened there, as
  // Select File opens it; the path.
  QString OpenJob(JobModel job, const QString& name) {
    const QString path = InFolder(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(JobFileBytes(job));
    f.close();
    platform.AnswerDialog(path);
    QTest::mouseClick(window->cmdSelect(), Qt::LeftButton);
    return path;
  }

  // Waits until the model the window started has ended and the window has
  // taken what it left (at most `msec`).
  bool WaitForRun(int msec = 60000) {
    return QTest::qWaitFor([this] { return !commands->run().Running(); }, msec);
  }
  // Run clicked and waited for.
  void RunToEnd() {
    QTest::mouseClick(window->cmdRun(), Qt::LeftButton);
    ASSERT_TRUE(WaitForRun());
  }

  std::vector<QString> BoxTexts() const {
    std::vector<QString> texts;
    for (const ShownBox& b : platform.boxes) texts.push_back(b.text);
    return texts;
  }

  ScriptedPlatform platform;
  JobModel job;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<ZphCommands> owned;
  ZphCommands* commands = nullptr;
  int quits = 0;
  QStringList seenUnitCaptions;
};

// Kestrel's own CSV of a deck, run directly.
inline QByteArray KestrelCsv(const QString& deck) {
  QTemporaryDir out;
  const QString csv = QDir(out.path()).filePath("results.csv");
  QProcess process;
  process.setStandardInputFile(deck);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(QStringLiteral(KESTREL_EXE), {"--results", csv});
  if (!process.waitForFinished(60000)) return {};
  QFile file(csv);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace zph::testing
