// The application's wiring: everything the main window does beyond its own
// fields and grids, attached to one MainWindow. It makes the page handlers
// of the window (job parameters, units, the run list), the File and Run
// commands, help and About, the report viewer, the Geometry menu's commands
// and the results, and gives the window the commands its menus and buttons
// call. The commands see the window only through its narrow views
// (editor/views). main() builds one; tests build one over a window driven by
// the scripted platform. It must be destroyed before the window it serves.
#pragma once

#include <QObject>

#include <memory>

namespace zph {

class AboutWindow;
class FileCommands;
class GisCommands;
class HelpCommands;
class JobParameterHandlers;
class MainWindow;
class ReportViewer;
class PlotController;
class YearCommands;
class ResultsController;
class RunCommands;
class RunListHandlers;
class UnitHandlers;
class UnitsDialog;

class ZphCommands : public QObject {
  Q_OBJECT
 public:
  explicit ZphCommands(MainWindow& window);
  ~ZphCommands() override;

  FileCommands& files() { return *files_; }
  RunCommands& run() { return *run_; }
  HelpCommands& help() { return *help_; }
  UnitsDialog& units() { return *unitsDialog_; }
  AboutWindow& about() { return *aboutWindow_; }
  ReportViewer& viewer() { return *viewer_; }
  GisCommands& gis() { return *gis_; }
  ResultsController& results() { return *results_; }
  PlotController& plots() { return *plots_; }
  YearCommands& year() { return *year_; }

 private:
  void Connect();

  MainWindow& window_;
  UnitsDialog* unitsDialog_;  // owned by the window
  AboutWindow* aboutWindow_;  // owned by the window
  JobParameterHandlers* parameters_;
  RunListHandlers* runList_;  // owned by the window
  UnitHandlers* unitHandlers_;
  std::unique_ptr<FileCommands> files_;
  std::unique_ptr<RunCommands> run_;
  std::unique_ptr<HelpCommands> help_;
  std::unique_ptr<ReportViewer> viewer_;
  GisCommands* gis_;  // owned by the window
  ResultsController* results_;  // owned by the window
  PlotController* plots_;       // deleted with the results
  YearCommands* year_;          // owned by the window
};

}  // namespace zph
