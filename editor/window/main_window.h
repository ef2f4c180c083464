// frmMain: the editor's one working window. Five tab pages show one job: the
// job parameters as ordinary fields, and links, link activity, run conditions
// and receptors as four grids, with the map on the receptor page.
//
// Contract in short:
//  - Every control carries its own name as objectName (txtJobTitle, grdL,
//    mnuFSave, ...); the typed accessors below return the same objects.
//  - The commands above the window see it only through the narrow views it
//    implements (editor/views): JobDocument, EditorView, ResultsView and
//    MapView. Its own menus and buttons call the WindowCommands it is given.
//    Only the window's own files and the application's wiring include this
//    header.
//  - Initialize() resets window and job to the empty job; Load() is the
//    window's load handler (centre, Initialize, clear unsavedChanges) and runs
//    once, at the latest when the window is first shown.
//  - SelectTab(t) is a click on tab t: the old page's grid cursor first goes
//    to its first editable cell (column, then row) so an open edit commits.
//    ShowPage(t) is the View menu's switch, which moves no grid cursor.
//  - ApplyRunType(rtyp) is choosing a run type (1 standard, 2 multi-run,
//    3 worst case, 4 hybrid): run count, codes and caption, hour column
//    widths, completion marks of the activity and run-condition grids.
//  - ReadData() fills every field, option and grid from the job; DrawMap()
//    redraws the map. Initialize and ReadData choose option buttons with
//    their signals blocked and apply what the choice means themselves, so
//    the option handlers see only the user's choices and no units dialog
//    opens. Failures in these and in Initialize are reported as
//    "Error N: description" in a box titled "ERROR".
//  - The window sees every key first: Delete on a grid is that grid's Cut,
//    F1 asks for the help of CurrentTab(), F1..F16 reach no control.
//  - Closing the window asks the closeRequested command; false keeps it open.
#pragma once

#include <QMainWindow>
#include <QString>

#include "editor/grid/run_pages.h"
#include "editor/views/editor_view.h"
#include "editor/views/job_document.h"
#include "editor/views/map_view.h"
#include "editor/views/results_view.h"
#include "editor/window/main_window_controls.h"

#include <cassert>
#include <exception>
#include <functional>
#include <memory>

class QHBoxLayout;
class QProgressBar;

namespace zph {

enum class ProblemPlace;

class MainWindow : public QMainWindow, public JobDocument, public EditorView, public ResultsView, public MapView {
  Q_OBJECT
 public:
  MainWindow(Platform& platform, JobModel& job, QWidget* parent = nullptr);
  ~MainWindow() override;

  // What the window's menus and buttons call; any left empty does nothing.
  // File > Recent Files is filled at once.
  void SetCommands(WindowCommands commands);
  // The Geometry menu, before Help, its items calling the geometry commands.
  void AddGeometryMenu();

  // JobDocument.
  JobModel& job() const override { return job_; }
  // Undo and redo of the job (main_window_history.cpp shows a step again).
  JobHistory& history() const override { return *history_; }
  Platform& platform() const override { return platform_; }
  QString ProgramTitle() const override;  // "ZPH - Version 1.30"
  QString FilePath() const override;
  void SetFilePath(const QString& path) override;
  void Reset() override { Initialize(); }
  void ShowJob() override { ReadData(); }
  void ApplyChange(const QString& step, const std::function<void(JobModel&)>& change) override;
  // The text of any run's cell, in view or not: activity column c is
  // activity::Col(h, f) of run h, condition column h is run h.
  QString ActivityCellText(int r, int c) const override;
  QString ConditionCellText(int q, int h) const override;

  // EditorView.
  int CurrentPage() const override { return CurrentTab(); }
  void SelectPage(int page) override { SelectTab(page); }
  void ShowPage(int tab) override;  // 1..5, as the View menu
  std::vector<int> SelectedLinks() const override;
  void FocusButton(Button button) override;
  void ShowProblem(const PreRunFailure& failure) override;
  void ShowRunning(bool running) override;
  void ShowRunProgress(std::optional<double> fraction, const QString& text, const QString& detail) override;
  QWidget* DialogParent() override { return this; }
  void Close() override { close(); }

  // ResultsView and EditorView.
  void AddResultsDock(QDockWidget* dock) override;
  void AddPlotsDock(QDockWidget* dock) override;
  void ShowStatus(const QString& message) override;

  // MapView.
  void DrawMap() override;
  void DrawPreview(const JobModel& job) override;
  void SetOverlay(std::optional<MapOverlay> overlay) override;
  QPointF ToPixel(QPointF point) const override;
  void OnMapClicked(std::function<void(double x, double y)> clicked) override;

  void Load();
  void Initialize();
  void ReadData();
  void ApplyRunType(int rtyp);
  void ShowRunColumns();  // the columns of runs 1..NRUNS, the run-count caption
  void ShowRunLabels();   // the ambient unit and the run groups
  void ShowPollutant();   // the pollutant option and boxes of the job
  void ShowRuns();        // the values of the runs in view in the activity and condition grids
  // The page of runs in view (0-based, kRunsPerPage runs a page), as the
  // pagers under the activity and condition grids choose it.
  void ShowRunPage(int page);
  const RunPages& runPages() const;
  int RunsBefore() const;  // runs on the pages before the one in view
  // The job's classic or large-job slots, as the Large Job box chooses:
  // one step of the history; refused with a message while the job uses
  // more than the classic slots hold.
  void ChooseLargeJob(bool large);
  void RefreshRunMarks();  // the complete-row marks of the activity and condition grids
  void SelectTab(int tab);   // 1..5, as a click on the tab strip
  int CurrentTab() const;    // intCurTab
  bool Busy() const { return blnBusy_; }  // blnBusy: the window moves cursors itself
  // The length unit ("m", "ft" or "?") in the headers of the length columns
  // of the Link Geometry and Receptor Positions grids.
  void ShowLengthHeaders(const QString& unit);
  // The unit ("m", "ft", "?") and its name ("Meters", "Feet", "?") in the
  // altitude's label, the captions of the two grid pages and the headers.
  void ShowUnitTexts(const QString& unit, const QString& unitName);

  // How long each of the job's reports averages: "Averaging Interval = 1
  // hour" for one run, "... = 1 hour, 2 reports" for two runs of their own,
  // "... = 8 hours" for one group of eight, "... = 1 to 8 hours, 3 reports".
  static QString RunCountCaption(const JobModel& job);

  // The grid on page `tab` (2..5), or nullptr for page 1.
  GridControl* GridOfTab(int tab) const;

  // Edit menu: Cut, Copy or Paste on the visible page (codes 24, 3, 22 on a
  // grid page, the platform's keystroke on page 1).
  void EditCommand(int code);

  // Commits an edit still open in a grid, so it is a step of its own.
  void CommitOpenEdit() override;
  // Size, place and page are kept between runs (main_window_settings.cpp):
  // saved when the window closes, restored when it loads.
  void SaveWindowState();
  void RestoreWindowState();
  // Brings the window inside its screen's free area, shrinking it to fit;
  // `centre` places it in the middle, otherwise it moves no more than needed.
  void FitOnScreen(bool centre);
  // Ctrl+Tab / Ctrl+PageDown (+1) and Ctrl+Shift+Tab / Ctrl+PageUp (-1): the
  // next or previous page, as a click on its tab, with its grid focused.
  void StepPage(int delta);
  // "junction.dat * - ZPH - Version 1.30": the job's file name, a star while
  // it has unsaved changes, then the program title; the title alone for a
  // new job without changes. Kept up to date by the window itself.
  static QString CaptionText(const QString& path, bool changed, const QString& programTitle);
  void UpdateCaption();

  // Tab strip and pages.
  QTabBar* tabMain() const { return c_.tabMain; }
  // Precondition: 0 <= index <= 5.
  QFrame* fraMain(int index) const {
    assert(index >= 0 && index < 6);
    return c_.fraMain[index];
  }

  // Page 1.
  TextBox* txtControlFile() const { return c_.txtControlFile; }
  QPushButton* cmdSelect() const { return c_.cmdSelect; }
  TextBox* txtJobTitle() const { return c_.txtJobTitle; }
  QRadioButton* optCO() const { return c_.optCO; }
  QRadioButton* optNO2() const { return c_.optNO2; }
  QRadioButton* optInertGas() const { return c_.optInertGas; }
  QRadioButton* optParticulate() const { return c_.optParticulate; }
  TextBox* txtPollutantName() const { return c_.txtPollutantName; }
  TextBox* txtMolecularWt() const { return c_.txtMolecularWt; }
  QLabel* lblSettlingVel() const { return c_.lblSettlingVel; }
  QLabel* lblDepositionVel() const { return c_.lblDepositionVel; }
  TextBox* txtSettlingVel() const { return c_.txtSettlingVel; }
  TextBox* txtDepositionVel() const { return c_.txtDepositionVel; }
  QRadioButton* optMeters() const { return c_.optMeters; }
  QRadioButton* optFeet() const { return c_.optFeet; }
  QRadioButton* optOther() const { return c_.optOther; }
  TextBox* txtScaleFactor() const { return c_.txtScaleFactor; }
  QLabel* lblAltitude() const { return c_.lblAltitude; }
  TextBox* txtAltitude() const { return c_.txtAltitude; }
  QLabel* lblNumLinks() const { return c_.lblNumLinks; }
  QLabel* lblNumReceptors() const { return c_.lblNumReceptors; }
  QLabel* lblNumRuns() const { return c_.lblNumRuns; }
  QRadioButton* optStandard() const { return c_.optStandard; }
  QRadioButton* optMultiRun() const { return c_.optMultiRun; }
  QRadioButton* optWorstCase() const { return c_.optWorstCase; }
  QRadioButton* optHybrid() const { return c_.optHybrid; }
  QRadioButton* optRural() const { return c_.optRural; }
  QRadioButton* optSuburban() const { return c_.optSuburban; }
  QRadioButton* optCBD() const { return c_.optCBD; }
  QRadioButton* optOtherRoughness() const { return c_.optOtherRoughness; }
  TextBox* txtRoughness() const { return c_.txtRoughness; }
  QPushButton* cmdSave() const { return c_.cmdSave; }
  QPushButton* cmdRun() const { return c_.cmdRun; }
  QPushButton* cmdExit() const { return c_.cmdExit; }
  QPushButton* cmdAddRun() const { return c_.cmdAddRun; }
  QPushButton* cmdRemoveRun() const { return c_.cmdRemoveRun; }
  ImageLabel* Image1() const { return c_.image1; }
  QRadioButton* optCancel() const { return c_.optCancel; }  // hidden switch
  QCheckBox* chkLargeJob() const { return c_.chkLargeJob; }
  YearSettingsBox* fraHourlyMeteorology() const { return c_.fraHourlyMeteorology; }
  // The pagers of the activity (i = 0) and condition (i = 1) grids.
  QLabel* lblRunPage(int i) const { return c_.lblRunPage[Pager(i)]; }
  QToolButton* cmdRunsBack(int i) const { return c_.cmdRunsBack[Pager(i)]; }
  QToolButton* cmdRunsOn(int i) const { return c_.cmdRunsOn[Pager(i)]; }

  // Grid pages.
  GridControl* grdR() const { return c_.grdR; }
  GridControl* grdL() const { return c_.grdL; }
  GridControl* grdA() const { return c_.grdA; }
  GridControl* grdM() const { return c_.grdM; }
  TextBox* txtEdit() const { return c_.txtEdit; }
  TextBox* txtEditL() const { return c_.txtEditL; }
  QComboBox* cboEditL() const { return c_.cboEditL; }
  TextBox* txtEditA() const { return c_.txtEditA; }
  TextBox* txtEditM() const { return c_.txtEditM; }
  QLabel* txtUnitsL() const { return c_.txtUnitsL; }
  QLabel* txtUnitsR() const { return c_.txtUnitsR; }
  MapPicture* picMap() const { return c_.picMap; }
  QLabel* lblCoords() const { return c_.lblCoords; }
  QLabel* lblZoomTip() const { return c_.lblZoomTip; }

  // Menus.
  QAction* mnuFNew() const { return c_.mnuFNew; }
  QAction* mnuFOpen() const { return c_.mnuFOpen; }
  QAction* mnuFSave() const { return c_.mnuFSave; }
  QAction* mnuFSaveAs() const { return c_.mnuFSaveAs; }
  QAction* mnuFRun() const { return c_.mnuFRun; }
  QAction* mnuFExit() const { return c_.mnuFExit; }
  QAction* mnuEUndo() const { return c_.mnuEUndo; }
  QAction* mnuERedo() const { return c_.mnuERedo; }
  QAction* mnuECut() const { return c_.mnuECut; }
  QAction* mnuECopy() const { return c_.mnuECopy; }
  QAction* mnuEPaste() const { return c_.mnuEPaste; }
  QMenu* mnuFRecent() const { return c_.mnuFRecent; }
  QAction* mnuVNextPage() const { return c_.mnuVNextPage; }
  QAction* mnuVPreviousPage() const { return c_.mnuVPreviousPage; }
  QAction* mnuEJobParameters() const { return c_.mnuEJobParameters; }
  QAction* mnuELinkGeometry() const { return c_.mnuELinkGeometry; }
  QAction* mnuELinkActivity() const { return c_.mnuELinkActivity; }
  QAction* mnuEMetData() const { return c_.mnuEMetData; }
  QAction* mnuEReceptorPositions() const { return c_.mnuEReceptorPositions; }
  QAction* mnuHJobParameters() const { return c_.mnuHJobParameters; }
  QAction* mnuHLinkGeometry() const { return c_.mnuHLinkGeometry; }
  QAction* mnuHLinkActivity() const { return c_.mnuHLinkActivity; }
  QAction* mnuHRunConditions() const { return c_.mnuHRunConditions; }
  QAction* mnuHReceptorPositions() const { return c_.mnuHReceptorPositions; }
  QAction* mnuHAbout() const { return c_.mnuHAbout; }
  QAction* mnuHThisPage() const { return c_.mnuHThisPage; }
  QMenu* mnuGeometry() const { return c_.mnuGeometry; }
  QAction* mnuGImportLinks() const { return c_.mnuGImportLinks; }
  QAction* mnuGImportReceptors() const { return c_.mnuGImportReceptors; }
  QAction* mnuGExport() const { return c_.mnuGExport; }
  QAction* mnuGExportContours() const { return c_.mnuGExportContours; }
  QAction* mnuGExportRaster() const { return c_.mnuGExportRaster; }
  QAction* mnuGReceptorGrid() const { return c_.mnuGReceptorGrid; }
  QAction* mnuGNearRoad() const { return c_.mnuGNearRoad; }
  QAction* mnuGDeleteReceptors() const { return c_.mnuGDeleteReceptors; }
  QAction* mnuGDeleteLinks() const { return c_.mnuGDeleteLinks; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Internals;  // grid handlers and map state

  void BuildMenus();
  void WireMenus();
  void FillRecentFiles();
  void BuildPage1(QWidget* page);
  void BuildGridPages();
  QHBoxLayout* RunPager(QWidget* page, int i, const QString& grid);
  void WireControls();
  void CheckModelFiles();
  void ResetFields();
  void ResetGridR();
  void ResetGridL();
  void ResetGridA();
  void ResetGridM();
  void FitGridsToJob();  // grids of as many rows as the job has slots
  void FillRunPage();
  void ShowRunHeaders();
  void ShowRunPagers();
  void WireRunPagers();
  RunPages::Texts RunPageTexts() const;
  RunPages::Texts JobPageTexts(int page) const;
  void PutRunPageTexts(const RunPages::Texts& texts, int links = kLargeLimits.links, int runs = kRunsPerPage);
  QWidget* ControlOf(ProblemPlace place) const;
  static int Pager(int i) {
    assert(i == 0 || i == 1);
    return i;
  }
  void ReportError(int number, const QString& description);
  void ReportException(const std::exception& e);
  void WireHistory();

  Platform& platform_;
  JobModel& job_;
  std::unique_ptr<Internals> in_;
  std::unique_ptr<JobHistory> history_;
  WindowCommands commands_;
  std::function<void(double x, double y)> mapClicked_;
  QString lengthUnit_ = QStringLiteral("m");
  bool loaded_ = false;
  bool resultsDockSized_ = false;  // the Results dock took its first width
  bool blnBusy_ = false;
  int intCurTab_ = 1;
  MainWindowControls c_;
  QProgressBar* runProgress_ = nullptr;  // in the status bar while the model runs
};

}  // namespace zph
