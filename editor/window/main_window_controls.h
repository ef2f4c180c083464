// The main window's controls, by page, each under the name it also carries
// as its objectName (txtJobTitle, grdL, mnuFSave, ...). The window makes
// them (main_window_layout.cpp, main_window_menus.cpp); they belong to it.
#pragma once

// Gives the main window's methods one shared table of pointers to its widgets, so the code that
// builds the pages and the code that fills them reach the same controls. It owns nothing: the
// pointers start null, building stores the new widgets here, and their Qt parents delete them.
// BuildGridPages needs the page frames in place first, as it parents its grids and editors to
// them. ReadData uses the pointers without null checks, so it must come after the build.
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabBar;
class QToolButton;

namespace zph {

class GridControl;
class ImageLabel;
class MapPicture;
class TextBox;
class YearSettingsBox;

struct MainWindowControls {
  QTabBar* tabMain = nullptr;
  // The index is the tab number: 2 is Link Geometry, 3 Link Activity, 4 Run Conditions and 5
  // Receptor Positions.
  QFrame* fraMain[6] = {};  // 0: "One moment please...", 1..5: the pages
  QScrollArea* scrPages = nullptr;  // holds the pages, scrolling a window too small for them

  // Job Parameters.
  TextBox* txtControlFile = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdAddRun = nullptr;
  QPushButton* cmdRemoveRun = nullptr;
  TextBox* txtJobTitle = nullptr;
  // These four follow the order of PTYP from 1; a PTYP out of range is shown as carbon monoxide.
  QRadioButton* optCO = nullptr;
  QRadioButton* optNO2 = nullptr;
  QRadioButton* optInertGas = nullptr;
  QRadioButton* optParticulate = nullptr;
  TextBox* txtPollutantName = nullptr;
  TextBox* txtMolecularWt = nullptr;
  QLabel* lblSettlingVel = nullptr;
  QLabel* lblDepositionVel = nullptr;
  TextBox* txtSettlingVel = nullptr;
  TextBox* txtDepositionVel = nullptr;
  QRadioButton* optMeters = nullptr;
  QRadioButton* optFeet = nullptr;
  QRadioButton* optOther = nullptr;
  // SCALE is matched exactly: 1 picks metres, 0.3048 feet, and a value such as 0.305 picks
  // optOther.
  TextBox* txtScaleFactor = nullptr;
  QLabel* lblAltitude = nullptr;
  TextBox* txtAltitude = nullptr;
  QLabel* lblNumLinks = nullptr;
  QLabel* lblNumReceptors = nullptr;
  QLabel* lblNumRuns = nullptr;
  // The run type options follow RTYP 1 to 4; with another code ReadData leaves the earlier choice
  // standing.
  QRadioButton* optStandard = nullptr;
  QRadioButton* optMultiRun = nullptr;
  QRadioButton* optWorstCase = nullptr;
  QRadioButton* optHybrid = nullptr;
  QRadioButton* optRural = nullptr;
  QRadioButton* optSuburban = nullptr;
  QRadioButton* optCBD = nullptr;
  QRadioButton* optOtherRoughness = nullptr;
  // Closed when Z0 is exactly 10, 100 or 400; a Z0 of 150 selects optOtherRoughness and shows the
  // number here.
  TextBox* txtRoughness = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdRun = nullptr;
  QPushButton* cmdExit = nullptr;
  ImageLabel* image1 = nullptr;
  // ReadData holds this checked while it sets the units, which keeps the units dialog away, then
  // clears it.
  QRadioButton* optCancel = nullptr;
  QCheckBox* chkLargeJob = nullptr;
  YearSettingsBox* fraHourlyMeteorology = nullptr;
  QLabel* lblRunPage[2] = {};  // the pagers of the activity (0) and condition (1) grids
  QToolButton* cmdRunsBack[2] = {};
  QToolButton* cmdRunsOn[2] = {};

  // The grid pages.
  GridControl* grdR = nullptr;
  GridControl* grdL = nullptr;
  // Shares its link rows with grdL, so a change in link slots resets both.
  GridControl* grdA = nullptr;
  GridControl* grdM = nullptr;
  // The cell editors sit in no layout; they start hidden and raised above their page's other
  // widgets.
  TextBox* txtEdit = nullptr;
  TextBox* txtEditL = nullptr;
  QComboBox* cboEditL = nullptr;
  TextBox* txtEditA = nullptr;
  TextBox* txtEditM = nullptr;
  QLabel* txtUnitsL = nullptr;
  QLabel* txtUnitsR = nullptr;
  MapPicture* picMap = nullptr;
  QLabel* lblCoords = nullptr;
  QLabel* lblZoomTip = nullptr;

  // Menus.
  QAction* mnuFNew = nullptr;
  QAction* mnuFOpen = nullptr;
  QAction* mnuFSave = nullptr;
  QAction* mnuFSaveAs = nullptr;
  QAction* mnuFRun = nullptr;
  QAction* mnuFExit = nullptr;
  QMenu* mnuFRecent = nullptr;
  QAction* mnuVNextPage = nullptr;
  QAction* mnuVPreviousPage = nullptr;
  QAction* mnuEUndo = nullptr;
  QAction* mnuERedo = nullptr;
  QAction* mnuECut = nullptr;
  QAction* mnuECopy = nullptr;
  QAction* mnuEPaste = nullptr;
  QAction* mnuEJobParameters = nullptr;
  QAction* mnuELinkGeometry = nullptr;
  QAction* mnuELinkActivity = nullptr;
  QAction* mnuEMetData = nullptr;
  QAction* mnuEReceptorPositions = nullptr;
  QAction* mnuHJobParameters = nullptr;
  QAction* mnuHLinkGeometry = nullptr;
  QAction* mnuHLinkActivity = nullptr;
  QAction* mnuHRunConditions = nullptr;
  QAction* mnuHReceptorPositions = nullptr;
  QAction* mnuHAbout = nullptr;
  QAction* mnuHThisPage = nullptr;
  QMenu* mnuView = nullptr;
  QMenu* mnuGeometry = nullptr;
  QAction* mnuGImportLinks = nullptr;
  QAction* mnuGImportReceptors = nullptr;
  QAction* mnuGExport = nullptr;
  QAction* mnuGExportContours = nullptr;
  QAction* mnuGExportRaster = nullptr;
  QAction* mnuGReceptorGrid = nullptr;
  QAction* mnuGNearRoad = nullptr;
  QAction* mnuGDeleteReceptors = nullptr;
  QAction* mnuGDeleteLinks = nullptr;
};

}  // namespace zph
