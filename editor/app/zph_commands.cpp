#include "editor/app/zph_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include "editor/app/gis_commands.h"
#include "editor/gis/result_columns.h"
#include "editor/dialogs/about_window.h"
#include "editor/dialogs/help_window.h"
#include "editor/window/job_parameter_handlers.h"
#include "editor/app/results_controller.h"
#include "editor/window/run_list_handlers.h"
#include "editor/app/file_commands.h"
#include "editor/dialogs/report_window.h"
#include "editor/app/run_commands.h"
#include "editor/dialogs/units_dialog.h"
#include "editor/window/unit_handlers.h"
#include "editor/window/main_window.h"
#include "editor/window/image_label.h"

namespace zph {

ZphCommands::ZphCommands(MainWindow& window)
    : window_(window),
      unitsDialog_(new UnitsDialog(&window)),
      aboutWindow_(new AboutWindow(window.platform(), &window, QApplication::applicationName())),
      parameters_(new JobParameterHandlers(window)),
      runList_(new RunListHandlers(window)),
      unitHandlers_(new UnitHandlers(window, *unitsDialog_)),
      files_(std::make_unique<FileCommands>(window)),
      run_(std::make_unique<RunCommands>(window, *files_)),
      help_(std::make_unique<HelpCommands>(window.platform(), window.ProgramTitle(), &window)),
      viewer_(std::make_unique<ReportViewer>(window.platform())),
      gis_(new GisCommands(window)),
      results_(new ResultsController(window)) {
  Connect();
}

ZphCommands::~ZphCommands() {
  delete results_;  // before the window it draws on
  window_.onCloseRequest = nullptr;
  window_.onHelpKey = nullptr;
  window_.onFileDropped = nullptr;
}

void ZphCommands::Connect() {
  MainWindow& w = window_;
  FileCommands* files = files_.get();
  RunCommands* run = run_.get();
  HelpCommands* help = help_.get();
  AboutWindow* about = aboutWindow_;

  connect(w.cmdSelect(), &QPushButton::clicked, this, [files] { files->SelectFile(); });
  connect(w.mnuFOpen(), &QAction::triggered, this, [files] { files->MenuOpen(); });
  connect(w.mnuFNew(), &QAction::triggered, this, [files] { files->MenuNew(); });
  connect(w.cmdSave(), &QPushButton::clicked, this, [files] { files->SaveFile(); });
  connect(w.mnuFSave(), &QAction::triggered, this, [files] { files->MenuSave(); });
  connect(w.mnuFSaveAs(), &QAction::triggered, this, [files] { files->MenuSaveAs(); });
  connect(w.mnuFRecent(), &QMenu::aboutToShow, this, [files, &w] { files->FillRecentMenu(*w.mnuFRecent()); });
  w.onFileDropped = [files](const QString& path) { files->OpenPath(path); };
  files->FillRecentMenu(*w.mnuFRecent());

  connect(w.cmdRun(), &QPushButton::clicked, this, [run] { run->Run(); });
  connect(w.mnuFRun(), &QAction::triggered, this, [run] { run->MenuRun(); });
  connect(w.cmdExit(), &QPushButton::clicked, this, [run] { run->EndProgram(); });
  connect(w.mnuFExit(), &QAction::triggered, this, [run] { run->MenuExit(); });
  ShowRunButton(w.cmdRun(), false);
  UnitsDialog* units = unitsDialog_;
  run->onClose = [about, units] {
    about->hide();
    units->hide();
  };
  run->onQuit = [] { QApplication::quit(); };
  ResultsController* results = results_;
  run->onRunFinished = [results](const RunOutcome& outcome) { results->RunFinished(outcome); };
  w.onCloseRequest = [run] { return run->CloseRequested(); };

  GisCommands* gis = gis_;
  files->onJobRead = [gis, results](const QString& path) {
    gis->JobOpened(path);
    results->Refresh();
  };
  files->onJobWritten = [gis](const QString& path) { gis->JobWritten(path); };
  // Exports carry the last run's values only while they belong to the job.
  gis->resultValues = [results, &w] {
    const CurrentResults& now = results->Current();
    if (!now.Has() || now.outOfDate || !now.job.SameJob(w.job())) return gis::ReceptorValues{};
    return gis::ResultColumns(*now.file, w.job());
  };
  gis->chosenField = [results, &w](QString* why) -> std::optional<gis::ReceptorField> {
    const CurrentResults& now = results->Current();
    if (!now.Has()) return std::nullopt;
    if (now.outOfDate || !now.job.SameJob(w.job())) {
      *why = QStringLiteral("The results are out of date: run the job again before exporting them.");
      return std::nullopt;
    }
    const std::optional<MapOverlay> overlay = results->Overlay();
    return gis::ReportField(*now.file, results->SelectedReport(), overlay->scale.Edges());
  };
  files->onJobReset = [gis, results] {
    gis->JobReset();
    results->Refresh();
  };

  w.onHelpKey = [help](int tab) { help->ShowTab(tab); };
  const std::pair<QAction*, int> topics[] = {
      {w.mnuHJobParameters(), 1}, {w.mnuHLinkGeometry(), 2}, {w.mnuHLinkActivity(), 3},
      {w.mnuHRunConditions(), 4}, {w.mnuHReceptorPositions(), 5}};
  for (const auto& [action, tab] : topics)
    connect(action, &QAction::triggered, this, [help, tab = tab] { help->ShowTab(tab); });
  connect(w.mnuHAbout(), &QAction::triggered, this, [about] { about->ShowModal(); });

  connect(w.Image1(), &ImageLabel::clicked, this, [about] { about->ShowModal(); });
}

}  // namespace zph
