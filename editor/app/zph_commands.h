// Everything the main window does beyond its own fields and grids, attached
// to one FrmMain: the job parameter and unit handlers, the file commands,
// Run and leaving the program, help and About. main() builds one; tests build
// one over a window driven by the scripted platform. It must be destroyed
// before the window it serves.
#pragma once

#include <QObject>

#include <memory>

namespace zph {

class FileCommands;
class FrmAbout;
class FrmMain;
class FrmUnits;
class GisCommands;
class HelpCommands;
class JobParametersController;
class ReportViewer;
class ResultsController;
class RunListController;
class RunCommands;
class UnitsController;

class ZphCommands : public QObject {
  Q_OBJECT
 public:
  explicit ZphCommands(FrmMain& window);
  ~ZphCommands() override;

  FileCommands& files() { return *files_; }
  RunCommands& run() { return *run_; }
  HelpCommands& help() { return *help_; }
  FrmUnits& units() { return *frmUnits_; }
  FrmAbout& about() { return *frmAbout_; }
  ReportViewer& viewer() { return *viewer_; }
  GisCommands& gis() { return *gis_; }
  ResultsController& results() { return *results_; }

 private:
  void Connect();

  FrmMain& window_;
  FrmUnits* frmUnits_;  // owned by the window
  FrmAbout* frmAbout_;  // owned by the window
  JobParametersController* parameters_;
  RunListController* runList_;  // owned by the window
  UnitsController* unitControls_;
  std::unique_ptr<FileCommands> files_;
  std::unique_ptr<RunCommands> run_;
  std::unique_ptr<HelpCommands> help_;
  std::unique_ptr<ReportViewer> viewer_;
  GisCommands* gis_;  // owned by the window
  ResultsController* results_;  // owned by the window
};

}  // namespace zph
