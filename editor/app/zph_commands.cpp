/*
 * Builds the objects that carry out the window's commands and ties them together with callbacks.
 * Connect passes events of the file and run commands on to the geometry commands, the year and the
 * results, then hands the window a set of functions for its menus and buttons. These callbacks
 * hold plain pointers to the objects, so the destructor empties the window's set before the
 * objects go.
 */
#include "editor/app/zph_commands.h"

#include <QApplication>

#include "editor/app/file_commands.h"
#include "editor/app/gis_commands.h"
#include "editor/app/plot_controller.h"
#include "editor/app/year_commands.h"
#include "editor/app/results_controller.h"
#include "editor/app/run_commands.h"
#include "editor/dialogs/about_window.h"
#include "editor/dialogs/help_window.h"
#include "editor/dialogs/report_window.h"
#include "editor/dialogs/units_dialog.h"
#include "editor/gis/result_columns.h"
#include "editor/window/job_parameter_handlers.h"
#include "editor/window/main_window.h"
#include "editor/window/run_list_handlers.h"
#include "editor/window/unit_handlers.h"

namespace zph {

// The members are built in the order the header declares them, and several need an earlier one:
// unitHandlers_ takes the units dialog, run_ the file commands, plots_ the results. The window
// must already hold its fraHourlyMeteorology box, which is dereferenced here.
ZphCommands::ZphCommands(MainWindow& window)
    : window_(window),
      unitsDialog_(new UnitsDialog(&window)),
      aboutWindow_(new AboutWindow(window.platform(), &window, QApplication::applicationName())),
      parameters_(new JobParameterHandlers(window)),
      runList_(new RunListHandlers(window)),
      unitHandlers_(new UnitHandlers(window, *unitsDialog_)),
      files_(std::make_unique<FileCommands>(window, window)),
      run_(std::make_unique<RunCommands>(window, window, *files_)),
      help_(std::make_unique<HelpCommands>(window.platform(), window.ProgramTitle(), &window)),
      viewer_(std::make_unique<ReportViewer>(window.platform())),
      gis_(new GisCommands(window, window, window, &window)),
      results_(new ResultsController(window, window, window, window)),
      plots_(new PlotController(window, window, *results_, results_)),
      year_(new YearCommands(window, window, *window.fraHourlyMeteorology(), &window)) {
  Connect();
}

// files_, run_, help_ and viewer_ are released after this body ends, so by then the window must
// have lost the functions that point to them. plots_ needs no delete of its own, as results_ is
// its parent.
ZphCommands::~ZphCommands() {
  delete results_;  // before the window it draws on
  window_.SetCommands({});
}

void ZphCommands::Connect() {
  FileCommands* files = files_.get();
  RunCommands* run = run_.get();
  HelpCommands* help = help_.get();
  AboutWindow* about = aboutWindow_;
  UnitsDialog* units = unitsDialog_;
  GisCommands* gis = gis_;
  ResultsController* results = results_;
  // The functions below capture w by reference; as w is itself a reference, they reach the window
  // and not a local that ends with Connect.
  MainWindow& w = window_;

  w.ShowRunning(false);
  run->onClose = [about, units] {
    about->hide();
    units->hide();
  };
  run->onQuit = [] { QApplication::quit(); };
  run->onRunFinished = [results](const RunOutcome& outcome, const JobModel& ran, const QString& file) {
    results->RunFinished(outcome, ran, file);
  };

  YearCommands* year = year_;
  run->yearToRun = [year](bool* refused) { return year->YearToRun(refused); };
  // The three paths, one to a line: a.met without a profile but with b.txt as limits gives a.met,
  // an empty line, b.txt, so a profile and a limits file cannot be mistaken for each other.
  // Without a meteorology file the text is empty, whatever else is chosen.
  results->yearInputs = [year] {
    const YearSettings& y = year->Settings();
    return y.met.isEmpty() ? QString() : QStringList{y.met, y.profile, y.limits}.join(QLatin1Char('\n'));
  };
  files->onJobRead = [gis, results, year](const QString& path) {
    gis->JobOpened(path);
    year->JobOpened(path);
    // Refreshed last, because yearInputs must by then give the new job's year settings.
    results->Refresh();
  };
  files->onJobWritten = [gis, year](const QString& path) {
    gis->JobWritten(path);
    year->JobWritten(path);
  };
  // Exports carry the last run's values only while they belong to the job.
  gis->resultValues = [results, &w] {
    // Has() is tested first because the file is dereferenced below. A job that differs from the
    // one that ran gives empty values even when outOfDate is not set.
    const CurrentResults& now = results->Current();
    if (!now.Has() || now.outOfDate || !now.job.SameJob(w.job())) return gis::ReceptorValues{};
    return gis::ResultColumns(*now.file, w.job());
  };
  gis->chosenField = [results, &w](QString* why) -> std::optional<gis::ReceptorField> {
    // Without results there is no field and no reason is given; why is written only when results
    // exist but no longer fit the job, and must then point to a string.
    const CurrentResults& now = results->Current();
    if (!now.Has()) return std::nullopt;
    if (now.outOfDate || !now.job.SameJob(w.job())) {
      *why = QStringLiteral("The results are out of date: run the job again before exporting them.");
      return std::nullopt;
    }
    const std::optional<MapOverlay> overlay = results->Overlay();
    return gis::ReportField(*now.file, results->SelectedReport(), overlay->scale.Edges());
  };
  files->onJobReset = [gis, results, year] {
    gis->JobReset();
    year->JobReset();
    results->Refresh();
  };

  WindowCommands c;
  c.selectFile = [files] { files->SelectFile(); };
  c.open = [files] { files->MenuOpen(); };
  c.newJob = [files] { files->MenuNew(); };
  c.saveButton = [files] { files->SaveFile(); };
  c.save = [files] { files->MenuSave(); };
  c.saveAs = [files] { files->MenuSaveAs(); };
  c.fillRecentFiles = [files](QMenu& menu) { files->FillRecentMenu(menu); };
  c.openDropped = [files](const QString& path) { files->OpenPath(path); };
  c.runButton = [run] { run->Run(); };
  c.run = [run] { run->MenuRun(); };
  c.exitButton = [run] { run->EndProgram(); };
  c.exit = [run] { run->MenuExit(); };
  c.closeRequested = [run] { return run->CloseRequested(); };
  c.importLinks = [gis] { gis->ImportLinks(); };
  c.importReceptors = [gis] { gis->ImportReceptors(); };
  c.exportGeometry = [gis] { gis->Export(); };
  c.exportContours = [gis] { gis->ExportContours(); };
  c.exportRaster = [gis] { gis->ExportRaster(); };
  c.receptorGrid = [gis] { gis->ReceptorGrid(); };
  c.nearRoadReceptors = [gis] { gis->NearRoadReceptors(); };
  c.deleteReceptors = [gis] { gis->DeleteReceptors(); };
  c.deleteLinks = [gis] { gis->DeleteLinks(); };
  c.help = [help](int page) { help->ShowTab(page); };
  c.about = [about] { about->ShowModal(); };
  w.AddGeometryMenu();
  // c is moved from here, so any further command must be set above this line.
  w.SetCommands(std::move(c));
}

}  // namespace zph
