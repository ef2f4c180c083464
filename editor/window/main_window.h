// frmMain: the editor's one working window. Five tab pages show one job: the
// job parameters as ordinary fields, and links, link activity, run conditions
// and receptors as four grids, with the map on the receptor page.
//
// Contract in short:
//  - Every control carries its own name as objectName (txtJobTitle, grdL,
//    mnuFSave, ...); the typed accessors below return the same objects.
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
//    F1 calls onHelpKey(CurrentTab()), F1..F16 reach no control.
//  - Closing the window asks onCloseRequest; false keeps it open.
#pragma once

#include <QMainWindow>
#include <QString>

#include "editor/grid/run_pages.h"

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;
class QWidget;

namespace zph {

class GridControl;
class ImageLabel;
class JobHistory;
class JobModel;
class MapPicture;
class Platform;
class TextBox;
enum class ProblemPlace;
struct PreRunFailure;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(Platform& platform, JobModel& job, QWidget* parent = nullptr);
  ~MainWindow() override;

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
  // The text of any run's cell, in view or not: activity column c is
  // activity::Col(h, f) of run h, condition column h is run h.
  QString ActivityCellText(int r, int c) const;
  QString ConditionCellText(int q, int h) const;
  // The job's classic or large-job slots, as the Large Job box chooses:
  // one step of the history; refused with a message while the job uses
  // more than the classic slots hold.
  void ChooseLargeJob(bool large);
  void RefreshRunMarks();  // the complete-row marks of the activity and condition grids
  void SelectTab(int tab);   // 1..5, as a click on the tab strip
  void ShowPage(int tab);    // 1..5, as the View menu
  int CurrentTab() const;    // intCurTab
  void DrawMap();
  bool& Busy();              // blnBusy
  QString ProgramTitle() const;  // "ZPH - Version 1.30"

  // "Averaging Interval = 1 hour" for 1 run, "... = 8 hours" for 8, else
  // "Averaging Interval = ".
  static QString RunCountCaption(int nruns);

  // The grid on page `tab` (2..5), or nullptr for page 1.
  GridControl* GridOfTab(int tab) const;

  // Leads the user to a problem the checks before a run found: its page,
  // its page of runs, its control, the grid cursor on its cell.
  void ShowProblem(const PreRunFailure& failure);

  // Edit menu: Cut, Copy or Paste on the visible page (codes 24, 3, 22 on a
  // grid page, the platform's keystroke on page 1).
  void EditCommand(int code);

  std::function<bool()> onCloseRequest;
  // A job file dropped on the window.
  std::function<void(const QString& path)> onFileDropped;
  std::function<void(int tab)> onHelpKey;

  Platform& platform() const { return platform_; }
  JobModel& job() const { return job_; }
  // Undo and redo of the job (main_window_history.cpp shows a step again).
  JobHistory& history() const { return *history_; }
  // Commits an edit still open in a grid, so it is a step of its own.
  void CommitOpenEdit();
  // Size, place and page are kept between runs (main_window_settings.cpp):
  // saved when the window closes, restored when it loads.
  void SaveWindowState();
  void RestoreWindowState();
  // Ctrl+Tab / Ctrl+PageDown (+1) and Ctrl+Shift+Tab / Ctrl+PageUp (-1): the
  // next or previous page, as a click on its tab, with its grid focused.
  void StepPage(int delta);
  // "junction.dat * - ZPH - Version 1.30": the job's file name, a star while
  // it has unsaved changes, then the program title; the title alone for a
  // new job without changes. Kept up to date by the window itself.
  static QString CaptionText(const QString& path, bool changed, const QString& programTitle);
  void UpdateCaption();

  // Tab strip and pages.
  QTabBar* tabMain() const { return tabMain_; }
  QFrame* fraMain(int index) const { return fraMain_[index]; }  // 0..5

  // Page 1.
  TextBox* txtControlFile() const { return txtControlFile_; }
  QPushButton* cmdSelect() const { return cmdSelect_; }
  TextBox* txtJobTitle() const { return txtJobTitle_; }
  QRadioButton* optCO() const { return optCO_; }
  QRadioButton* optNO2() const { return optNO2_; }
  QRadioButton* optInertGas() const { return optInertGas_; }
  QRadioButton* optParticulate() const { return optParticulate_; }
  TextBox* txtPollutantName() const { return txtPollutantName_; }
  TextBox* txtMolecularWt() const { return txtMolecularWt_; }
  QLabel* lblSettlingVel() const { return lblSettlingVel_; }
  QLabel* lblDepositionVel() const { return lblDepositionVel_; }
  TextBox* txtSettlingVel() const { return txtSettlingVel_; }
  TextBox* txtDepositionVel() const { return txtDepositionVel_; }
  QRadioButton* optMeters() const { return optMeters_; }
  QRadioButton* optFeet() const { return optFeet_; }
  QRadioButton* optOther() const { return optOther_; }
  TextBox* txtScaleFactor() const { return txtScaleFactor_; }
  QLabel* lblAltitude() const { return lblAltitude_; }
  TextBox* txtAltitude() const { return txtAltitude_; }
  QLabel* lblNumLinks() const { return lblNumLinks_; }
  QLabel* lblNumReceptors() const { return lblNumReceptors_; }
  QLabel* lblNumRuns() const { return lblNumRuns_; }
  QRadioButton* optStandard() const { return optStandard_; }
  QRadioButton* optMultiRun() const { return optMultiRun_; }
  QRadioButton* optWorstCase() const { return optWorstCase_; }
  QRadioButton* optHybrid() const { return optHybrid_; }
  QRadioButton* optRural() const { return optRural_; }
  QRadioButton* optSuburban() const { return optSuburban_; }
  QRadioButton* optCBD() const { return optCBD_; }
  QRadioButton* optOtherRoughness() const { return optOtherRoughness_; }
  TextBox* txtRoughness() const { return txtRoughness_; }
  QPushButton* cmdSave() const { return cmdSave_; }
  QPushButton* cmdRun() const { return cmdRun_; }
  QPushButton* cmdExit() const { return cmdExit_; }
  QPushButton* cmdAddRun() const { return cmdAddRun_; }
  QPushButton* cmdRemoveRun() const { return cmdRemoveRun_; }
  ImageLabel* Image1() const { return image1_; }
  QRadioButton* optCancel() const { return optCancel_; }  // hidden switch
  QCheckBox* chkLargeJob() const { return chkLargeJob_; }
  // The pagers of the activity (0) and condition (1) grids.
  QLabel* lblRunPage(int i) const { return lblRunPage_[i]; }
  QToolButton* cmdRunsBack(int i) const { return cmdRunsBack_[i]; }
  QToolButton* cmdRunsOn(int i) const { return cmdRunsOn_[i]; }

  // Grid pages.
  GridControl* grdR() const { return grdR_; }
  GridControl* grdL() const { return grdL_; }
  GridControl* grdA() const { return grdA_; }
  GridControl* grdM() const { return grdM_; }
  TextBox* txtEdit() const { return txtEdit_; }
  TextBox* txtEditL() const { return txtEditL_; }
  QComboBox* cboEditL() const { return cboEditL_; }
  TextBox* txtEditA() const { return txtEditA_; }
  TextBox* txtEditM() const { return txtEditM_; }
  QLabel* txtUnitsL() const { return txtUnitsL_; }
  QLabel* txtUnitsR() const { return txtUnitsR_; }
  MapPicture* picMap() const { return picMap_; }
  QLabel* lblCoords() const { return lblCoords_; }
  QLabel* lblZoomTip() const { return lblZoomTip_; }

  // Menus.
  QAction* mnuFNew() const { return mnuFNew_; }
  QAction* mnuFOpen() const { return mnuFOpen_; }
  QAction* mnuFSave() const { return mnuFSave_; }
  QAction* mnuFSaveAs() const { return mnuFSaveAs_; }
  QAction* mnuFRun() const { return mnuFRun_; }
  QAction* mnuFExit() const { return mnuFExit_; }
  QAction* mnuEUndo() const { return mnuEUndo_; }
  QAction* mnuERedo() const { return mnuERedo_; }
  QAction* mnuECut() const { return mnuECut_; }
  QAction* mnuECopy() const { return mnuECopy_; }
  QAction* mnuEPaste() const { return mnuEPaste_; }
  QMenu* mnuFRecent() const { return mnuFRecent_; }
  QAction* mnuVNextPage() const { return mnuVNextPage_; }
  QAction* mnuVPreviousPage() const { return mnuVPreviousPage_; }
  QAction* mnuEJobParameters() const { return mnuEJobParameters_; }
  QAction* mnuELinkGeometry() const { return mnuELinkGeometry_; }
  QAction* mnuELinkActivity() const { return mnuELinkActivity_; }
  QAction* mnuEMetData() const { return mnuEMetData_; }
  QAction* mnuEReceptorPositions() const { return mnuEReceptorPositions_; }
  QAction* mnuHJobParameters() const { return mnuHJobParameters_; }
  QAction* mnuHLinkGeometry() const { return mnuHLinkGeometry_; }
  QAction* mnuHLinkActivity() const { return mnuHLinkActivity_; }
  QAction* mnuHRunConditions() const { return mnuHRunConditions_; }
  QAction* mnuHReceptorPositions() const { return mnuHReceptorPositions_; }
  QAction* mnuHAbout() const { return mnuHAbout_; }
  QAction* mnuHThisPage() const { return mnuHThisPage_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Internals;  // grid handlers and map state

  void BuildMenus();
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
  void ShowUnitTexts(const QString& altitudeLabel, const QString& unitsCaption);
  void FitGridsToJob();  // grids of as many rows as the job has slots
  void FillRunPage();
  void ShowRunHeaders();
  void ShowRunPagers();
  void WireRunPagers();
  RunPages::Texts RunPageTexts() const;
  RunPages::Texts JobPageTexts(int page) const;
  void PutRunPageTexts(const RunPages::Texts& texts, int links = kLargeLimits.links, int runs = kRunsPerPage);
 public:
  // The length unit ("m", "ft" or "?") in the headers of the length columns
  // of the Link Geometry and Receptor Positions grids.
  void ShowLengthHeaders(const QString& unit);

 private:
  QString lengthUnit_ = QStringLiteral("m");
  QWidget* ControlOf(ProblemPlace place) const;
  void ReportError(int number, const QString& description);
  void ReportException(const std::exception& e);
  void WireHistory();

  Platform& platform_;
  JobModel& job_;
  std::unique_ptr<Internals> in_;
  std::unique_ptr<JobHistory> history_;
  bool loaded_ = false;
  bool blnBusy_ = false;
  int intCurTab_ = 1;

  QTabBar* tabMain_ = nullptr;
  QFrame* fraMain_[6] = {};

  TextBox* txtControlFile_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdAddRun_ = nullptr;
  QPushButton* cmdRemoveRun_ = nullptr;
  TextBox* txtJobTitle_ = nullptr;
  QRadioButton* optCO_ = nullptr;
  QRadioButton* optNO2_ = nullptr;
  QRadioButton* optInertGas_ = nullptr;
  QRadioButton* optParticulate_ = nullptr;
  TextBox* txtPollutantName_ = nullptr;
  TextBox* txtMolecularWt_ = nullptr;
  QLabel* lblSettlingVel_ = nullptr;
  QLabel* lblDepositionVel_ = nullptr;
  TextBox* txtSettlingVel_ = nullptr;
  TextBox* txtDepositionVel_ = nullptr;
  QRadioButton* optMeters_ = nullptr;
  QRadioButton* optFeet_ = nullptr;
  QRadioButton* optOther_ = nullptr;
  TextBox* txtScaleFactor_ = nullptr;
  QLabel* lblAltitude_ = nullptr;
  TextBox* txtAltitude_ = nullptr;
  QLabel* lblNumLinks_ = nullptr;
  QLabel* lblNumReceptors_ = nullptr;
  QLabel* lblNumRuns_ = nullptr;
  QRadioButton* optStandard_ = nullptr;
  QRadioButton* optMultiRun_ = nullptr;
  QRadioButton* optWorstCase_ = nullptr;
  QRadioButton* optHybrid_ = nullptr;
  QRadioButton* optRural_ = nullptr;
  QRadioButton* optSuburban_ = nullptr;
  QRadioButton* optCBD_ = nullptr;
  QRadioButton* optOtherRoughness_ = nullptr;
  TextBox* txtRoughness_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdRun_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  ImageLabel* image1_ = nullptr;
  QRadioButton* optCancel_ = nullptr;
  QCheckBox* chkLargeJob_ = nullptr;
  QLabel* lblRunPage_[2] = {};
  QToolButton* cmdRunsBack_[2] = {};
  QToolButton* cmdRunsOn_[2] = {};

  GridControl* grdR_ = nullptr;
  GridControl* grdL_ = nullptr;
  GridControl* grdA_ = nullptr;
  GridControl* grdM_ = nullptr;
  TextBox* txtEdit_ = nullptr;
  TextBox* txtEditL_ = nullptr;
  QComboBox* cboEditL_ = nullptr;
  TextBox* txtEditA_ = nullptr;
  TextBox* txtEditM_ = nullptr;
  QLabel* txtUnitsL_ = nullptr;
  QLabel* txtUnitsR_ = nullptr;
  MapPicture* picMap_ = nullptr;
  QLabel* lblCoords_ = nullptr;
  QLabel* lblZoomTip_ = nullptr;

  QAction* mnuFNew_ = nullptr;
  QAction* mnuFOpen_ = nullptr;
  QAction* mnuFSave_ = nullptr;
  QAction* mnuFSaveAs_ = nullptr;
  QAction* mnuFRun_ = nullptr;
  QAction* mnuFExit_ = nullptr;
  QMenu* mnuFRecent_ = nullptr;
  QAction* mnuVNextPage_ = nullptr;
  QAction* mnuVPreviousPage_ = nullptr;
  QAction* mnuEUndo_ = nullptr;
  QAction* mnuERedo_ = nullptr;
  QAction* mnuECut_ = nullptr;
  QAction* mnuECopy_ = nullptr;
  QAction* mnuEPaste_ = nullptr;
  QAction* mnuEJobParameters_ = nullptr;
  QAction* mnuELinkGeometry_ = nullptr;
  QAction* mnuELinkActivity_ = nullptr;
  QAction* mnuEMetData_ = nullptr;
  QAction* mnuEReceptorPositions_ = nullptr;
  QAction* mnuHJobParameters_ = nullptr;
  QAction* mnuHLinkGeometry_ = nullptr;
  QAction* mnuHLinkActivity_ = nullptr;
  QAction* mnuHRunConditions_ = nullptr;
  QAction* mnuHReceptorPositions_ = nullptr;
  QAction* mnuHAbout_ = nullptr;
  QAction* mnuHThisPage_ = nullptr;
};

}  // namespace zph
