// Renews the screenshots of the user's guide: drives the real ZPH window
// through the guide's first job with mouse and key events, as a user would,
// and grabs the window at each step into PNG files.
//
//   zph_screenshots OUTPUT_FOLDER
//
// The window runs over the scripted platform, whose program folder is a
// fresh temporary folder holding a copy of the built model: message boxes
// are recorded instead of waiting for a click (the one the guide shows is
// drawn afterwards with the same text, title and icon), and nothing outside
// that folder is touched. Run it on a display (make docs starts a private
// Xvfb); it ends with status 1 when a step does not do what the guide says.
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <clocale>
#include <cstdio>
#include <memory>

#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
#include "editor/platform/scripted_platform.h"
#include "editor/app/run_commands.h"
#include "editor/launch/model_run.h"
#include "editor/dialogs/report_window.h"
#include "editor/app/zph_commands.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {
namespace {

class Tour {
 public:
  explicit Tour(QString outFolder) : out_(std::move(outFolder)) {
    window_ = std::make_unique<MainWindow>(platform_, job_);
    commands_ = std::make_unique<ZphCommands>(*window_);
    window_->resize(1100, 760);
    window_->show();
    window_->activateWindow();
    // A bare X server has no window manager to activate the window, and
    // focus changes, which commit the grids' cells, need an active window.
    if (!QTest::qWaitForWindowActive(window_.get(), 1000)) QApplication::setActiveWindow(window_.get());
    platform_.boxes.clear();
  }
  ~Tour() {
    commands_.reset();
    window_.reset();
  }

  bool InstallModel() {
    const QString model = QDir(platform_.ProgramFolder()).filePath(platform_.Names().modelProgram);
    QFile::remove(model);
    if (!QFile::copy(QStringLiteral(KESTREL_EXE), model)) return Fail("cannot copy the model");
    QFile::setPermissions(model, QFile::permissions(model) | QFileDevice::ExeOwner);
    return true;
  }

  MainWindow& w() { return *window_; }

  void ClickTab(int tab) {
    QTabBar* bar = w().tabMain();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    Settle();
  }

  // Leaves a text box as a user does: click in, type over, click elsewhere.
  void TypeInto(TextBox* box, const QString& text, QWidget* next) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus(Qt::MouseFocusReason);
    Settle();
  }

  // Clicks the cell, types the text key by key where the focus is, Enter.
  void TypeCell(GridControl* grid, int row, int col, const QString& text) {
    grid->setFocus(Qt::MouseFocusReason);
    grid->SetRowCol(row, col);
    const QPoint centre = grid->CellRectInGrid().center() - grid->viewport()->pos();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    for (QChar ch : text) QTest::keyClicks(Focused(), QString(ch));
    QTest::keyClick(Focused(), Qt::Key_Return);
    Settle();
  }

  bool Grab(QWidget* widget, const char* name) {
    Settle();
    const QString path = QDir(out_).filePath(QString::fromLatin1(name));
    if (!widget->grab().save(path)) return Fail("cannot write " + path);
    std::printf("zph_screenshots: %s\n", qPrintable(path));
    return true;
  }

  bool Fail(const QString& why) {
    std::fprintf(stderr, "zph_screenshots: %s\n", qPrintable(why));
    return false;
  }

  bool Run();

 private:
  QWidget* Focused() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused : window_.get();
  }
  static void Settle() {
    QApplication::processEvents();
    QTest::qWait(50);
  }
  // The message box the platform would have shown, drawn with its texts.
  bool GrabBox(const ShownBox& box, const char* name) {
    QMessageBox shown(box.icon == MsgIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                      box.title, box.text, QMessageBox::Ok);
    shown.show();
    return Grab(&shown, name);
  }

  QString out_;
  ScriptedPlatform platform_;
  JobModel job_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ZphCommands> commands_;
};

bool Tour::Run() {
  if (!InstallModel()) return false;

  // 1. Job Parameters: a title; standard run, metres, suburban roughness.
  TypeInto(w().txtJobTitle(), QStringLiteral("First job"), w().txtAltitude());
  QTest::mouseClick(w().optSuburban(), Qt::LeftButton, {}, QPoint(6, w().optSuburban()->height() / 2));
  if (!Grab(window_.get(), "guide-1-job-parameters.png")) return false;

  // 2. Link Geometry: a road from (0, -50) to (0, 50), at grade, 10 m wide.
  ClickTab(2);
  const char* link[] = {"0", "-50", "0", "50", "0", "10"};
  for (int c = 3; c <= 8; ++c) TypeCell(w().grdL(), 1, c, QString::fromLatin1(link[c - 3]));
  if (job_.NLINK != 1) return Fail("the link row did not become a link");
  if (!Grab(window_.get(), "guide-2-link-geometry.png")) return false;

  // 3. Link Activity: 1000 vehicles an hour at 10 g/mile.
  ClickTab(3);
  TypeCell(w().grdA(), 1, 2, QStringLiteral("1000"));
  TypeCell(w().grdA(), 1, 3, QStringLiteral("10"));
  if (!Grab(window_.get(), "guide-3-link-activity.png")) return false;

  // 4. Run Conditions: a mistake first, then the hour's weather.
  ClickTab(4);
  platform_.boxes.clear();
  TypeCell(w().grdM(), 2, 1, QStringLiteral("400"));
  if (platform_.boxes.empty()) return Fail("a wind direction of 400 was not refused");
  // Drawn at the end: a box of its own would take the focus from the window.
  const ShownBox refused = platform_.boxes.back();
  TypeCell(w().grdM(), 2, 1, QStringLiteral("270"));
  TypeCell(w().grdM(), 3, 1, QStringLiteral("5"));
  TypeCell(w().grdM(), 6, 1, QStringLiteral("10"));
  TypeCell(w().grdM(), 7, 1, QStringLiteral("0.5"));
  if (!Grab(window_.get(), "guide-5-run-conditions.png")) return false;

  // 5. Receptor Positions: one receptor 30 m east of the road; the map.
  ClickTab(5);
  TypeCell(w().grdR(), 1, 2, QStringLiteral("30"));
  TypeCell(w().grdR(), 1, 3, QStringLiteral("0"));
  if (job_.NRECP != 1) return Fail("the receptor row did not become a receptor");
  if (!Grab(window_.get(), "guide-6-receptor-positions.png")) return false;

  // 6. Save under a name, Run, and read the report.
  ClickTab(1);
  const QString jobFile = QDir(platform_.ProgramFolder()).filePath(QStringLiteral("first job.dat"));
  platform_.AnswerDialog(jobFile);
  w().mnuFSaveAs()->trigger();
  Settle();
  if (!QFile::exists(jobFile)) return Fail("Save As wrote no job file");
  platform_.boxes.clear();
  QTest::mouseClick(w().cmdRun(), Qt::LeftButton);
  if (!QTest::qWaitFor([this] { return !commands_->run().Running(); }, 60000)) return Fail("the run did not end");
  Settle();
  if (!platform_.boxes.empty()) return Fail("the run stopped: " + platform_.boxes.front().text);
  // The report is kept beside the job and handed to the viewer.
  if (platform_.viewedFiles.empty()) return Fail("the run showed no report");
  ReportWindow* report = commands_->viewer().Open(platform_.viewedFiles.back());
  if (!report) return Fail("no report window");
  report->resize(820, 760);
  report->show();
  if (!report->txtReport()->toPlainText().contains(QStringLiteral("Recpt 1")))
    return Fail("the report has no line for the receptor");
  const bool ok = Grab(report, "guide-7-report.png");
  report->close();
  if (!ok) return false;

  // 7. The results on the map, back in the window.
  ClickTab(5);
  if (!Grab(window_.get(), "guide-8-results-map.png")) return false;
  return GrabBox(refused, "guide-4-refused-value.png");
}

}  // namespace
}  // namespace zph

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zph_screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  QApplication app(argc, argv);
  // Numbers keep their decimal point whatever the desktop's locale.
  std::setlocale(LC_NUMERIC, "C");
  if (!QDir().mkpath(QString::fromLocal8Bit(argv[1]))) return 1;
  zph::Tour tour(QString::fromLocal8Bit(argv[1]));
  return tour.Run() ? 0 : 1;
}
