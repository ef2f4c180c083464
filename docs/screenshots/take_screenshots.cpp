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
#include <QCheckBox>
#include <QDockWidget>
#include <QPushButton>
#include <QTabWidget>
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
#include <cmath>
#include <cstdio>
#include <memory>

#include "editor/app/gis_commands.h"
#include "editor/app/plot_controller.h"
#include "editor/app/results_controller.h"
#include "editor/app/year_commands.h"
#include "editor/dialogs/layout_dialogs.h"
#include "editor/grid/grid_control.h"
#include "editor/map/map_picture.h"
#include "editor/map/plot_panel.h"
#include "editor/parameters/year_settings_box.h"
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
  bool RunYear();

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
  // The one question: the defaults still grey, taken (OK).
  if (platform_.boxes.size() != 1 || !platform_.boxes[0].text.startsWith(QStringLiteral("These Run Conditions")))
    return Fail("the run stopped: " + (platform_.boxes.empty() ? QStringLiteral("no question") : platform_.boxes.back().text));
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

// The bundled week beside the ring road, on a grid of receptors laid out
// over the road, run as a year: its settings, a statistic on the map with
// its contours, a receptor's hours and the links of its highest hour.
bool Tour::RunYear() {
  window_->resize(1280, 800);
  const QDir folder(platform_.ProgramFolder());
  for (const char* name : {"ring_road.dat", "week.sfc", "profile.csv", "limits.csv"})
    if (!QFile::copy(QDir(QStringLiteral(EXAMPLES_DIR "/year")).filePath(QLatin1String(name)), folder.filePath(QLatin1String(name))))
      return Fail(QStringLiteral("cannot copy %1").arg(QLatin1String(name)));
  ClickTab(1);
  platform_.AnswerDialog(folder.filePath(QStringLiteral("ring_road.dat")));
  QTest::mouseClick(w().cmdSelect(), Qt::LeftButton);
  Settle();
  if (job_.NLINK != 3) return Fail("the ring road did not open");

  // A large job takes a grid of 13 x 25 receptors over the road and its slip road.
  QTest::mouseClick(w().chkLargeJob(), Qt::LeftButton, {}, QPoint(6, w().chkLargeJob()->height() / 2));
  w().mnuGDeleteReceptors()->trigger();
  commands_->gis().runDialog = [](QDialog& d) {
    auto& grid = static_cast<layouts::LayoutDialog&>(d);
    const std::pair<const char*, const char*> boxes[] = {
        {"txtX1", "-275"}, {"txtY1", "-900"}, {"txtX2", "325"}, {"txtY2", "300"}, {"txtSpacing", "50"}};
    for (const auto& [name, text] : boxes) {
      grid.Box(QLatin1String(name))->setText(QLatin1String(text));
      grid.Recompute();
    }
    return int(QDialog::Accepted);
  };
  w().mnuGReceptorGrid()->trigger();
  commands_->gis().runDialog = nullptr;
  Settle();
  if (job_.NRECP != 13 * 25) return Fail(QStringLiteral("the grid gave %1 receptors").arg(job_.NRECP));

  // The week, the traffic profile and the limits.
  ClickTab(1);
  YearSettingsBox* year = w().fraHourlyMeteorology();
  const std::pair<YearSettingsBox::File, const char*> files[] = {
      {YearSettingsBox::kMet, "week.sfc"}, {YearSettingsBox::kProfile, "profile.csv"}, {YearSettingsBox::kLimits, "limits.csv"}};
  for (const auto& [file, name] : files) {
    platform_.AnswerDialog(folder.filePath(QLatin1String(name)));
    QTest::mouseClick(year->chooseButton(file), Qt::LeftButton);
    Settle();
  }
  if (!commands_->year().RunsAYear()) return Fail("the week was not taken");
  if (!Grab(window_.get(), "guide-9-year-settings.png")) return false;

  platform_.boxes.clear();
  platform_.AnswerDialog(folder.filePath(QStringLiteral("ring_road.dat")));
  QTest::mouseClick(w().cmdRun(), Qt::LeftButton);
  if (!QTest::qWaitFor([this] { return !commands_->run().Running(); }, 120000)) return Fail("the year did not end");
  Settle();
  if (!platform_.boxes.empty()) return Fail("the year stopped: " + platform_.boxes.front().text);
  if (!commands_->results().Year()) return Fail("the year gave no statistics");

  // The second-highest 1-hour value, coloured and contoured, the map zoomed
  // to the grid by a drag; the receptor beside the northbound carriageway
  // chosen.
  ClickTab(5);
  MapPicture* map = w().picMap();
  const QPoint from = map->ToPixel({-300, 330}).toPoint(), to = map->ToPixel({350, -930}).toPoint();
  QTest::mousePress(map, Qt::LeftButton, {}, from);
  QTest::mouseMove(map, (from + to) / 2);
  QTest::mouseMove(map, to);
  QTest::mouseRelease(map, Qt::LeftButton, {}, to);
  Settle();
  if (!map->Zoomed()) return Fail("the map did not zoom");
  ResultsController& results = commands_->results();
  int receptor = 0;
  double best = 1e30;
  for (const ResultsReceptor& r : results.Current().file->reports.front().receptors) {
    const double d = std::hypot(r.x - 15.0, r.y - 0.0);
    if (d < best) best = d, receptor = r.index;
  }
  results.SelectReceptor(receptor);
  PlotPanel& plots = commands_->plots().panel();
  plots.tabs()->setCurrentIndex(PlotPanel::kSeries);
  commands_->plots().dock()->hide();
  if (!Grab(window_.get(), "guide-10-year-statistic-map.png")) return false;
  commands_->plots().dock()->show();
  if (!Grab(window_.get(), "guide-11-year-series.png")) return false;
  plots.tabs()->setCurrentIndex(PlotPanel::kDistribution);
  if (!Grab(window_.get(), "guide-12-year-distribution.png")) return false;
  plots.tabs()->setCurrentIndex(PlotPanel::kContributions);
  return Grab(window_.get(), "guide-13-contributions.png");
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
  return tour.Run() && tour.RunYear() ? 0 : 1;
}
