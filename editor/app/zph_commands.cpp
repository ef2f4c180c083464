#include "editor/run/zph_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include "editor/gis/gis_commands.h"
#include "editor/gis/result_columns.h"
#include "editor/help/about_window.h"
#include "editor/help/help_window.h"
#include "editor/parameters/job_parameters.h"
#include "editor/results/results_controller.h"
#include "editor/parameters/run_list.h"
#include "editor/run/file_commands.h"
#include "editor/run/report_window.h"
#include "editor/run/run_command.h"
#include "editor/units/frm_units.h"
#include "editor/units/units_controller.h"
#include "editor/window/frm_main.h"
#include "editor/window/image_label.h"

namespace zph {

ZphCommands::ZphCommands(FrmMain& window)
    : window_(window),
      frmUnits_(new FrmUnits(&window)),
      frmAbout_(new FrmAbout(window.platform(), &window, QApplication::applicationName())),
      parameters_(new JobParametersController(window)),
      runList_(new RunListController(window)),
      unitControls_(new UnitsController(window, *frmUnits_)),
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
  FrmMain& w = window_;
  FileCommands* files = files_.get();
  RunCommands* run = run_.get();
  HelpCommands* help = help_.get();
  FrmAbout* about = frmAbout_;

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
  FrmUnits* units = frmUnits_;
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
    if (!now.Has() || now.outOfDate || !now.job.SameJob(w.job())) return std::vector<gis::ValueColumn>{};
    return gis::ResultColumns(*now.file, w.job());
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
