// The main window as the commands drive it, and what its menus, buttons and
// keys ask of them. EditorView: its pages, the focus moves that let a box
// being edited store its value, the problems the checks before a run find,
// the Run button while the model runs, where dialogs open and the close.
// WindowCommands: the commands behind the window's own menus and buttons,
// which the application's wiring supplies; one left empty does nothing.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

namespace zph {

struct PreRunFailure;

class EditorView {
 public:
  // The buttons of the Job Parameters page a file command starts from.
  enum class Button { SelectFile, SaveFile, Run };

  // Pages 1..5, numbered as JobTab numbers them.
  virtual int CurrentPage() const = 0;
  virtual void SelectPage(int page) = 0;  // as a click on its tab
  virtual void ShowPage(int page) = 0;    // as the View menu, moving no grid cursor
  // The slots of the links in use whose rows are selected on the Link
  // Geometry page, in order; none on another page.
  virtual std::vector<int> SelectedLinks() const = 0;
  // The focus to `button`, as a click on it gives it, and the events that
  // causes run: a box of the Job Parameters page being edited stores its value.
  virtual void FocusButton(Button button) = 0;
  // Leads the user to a problem the checks before a run found: its page,
  // its page of runs, its control, the grid cursor on its cell.
  virtual void ShowProblem(const PreRunFailure& failure) = 0;
  // While the model runs the Run button reads "Cancel" (and stays enabled),
  // File > Run is off and the status bar has a progress bar; after, "Run".
  virtual void ShowRunning(bool running) = 0;
  // How far the run has come: the bar's fraction (nullopt: not known, the
  // bar moves to and fro), the status bar's text, and the model's latest
  // word as the bar's tooltip.
  virtual void ShowRunProgress(std::optional<double> fraction, const QString& text, const QString& detail) = 0;
  // A message in the status bar.
  virtual void ShowStatus(const QString& message) = 0;
  // An edit still open in a grid commits, as leaving its cell would.
  virtual void CommitOpenEdit() = 0;
  virtual QWidget* DialogParent() = 0;
  virtual void Close() = 0;

 protected:
  ~EditorView() = default;
};

struct WindowCommands {
  // File menu, and the buttons of the Job Parameters page.
  std::function<void()> selectFile, open, newJob, saveButton, save, saveAs;
  std::function<void()> runButton, run, exitButton, exit;
  std::function<void(QMenu& menu)> fillRecentFiles;      // File > Recent Files, as it opens
  std::function<void(const QString& path)> openDropped;  // a job file dropped on the window
  std::function<bool()> closeRequested;                  // false keeps the window open
  // Geometry menu.
  std::function<void()> importLinks, importReceptors, exportGeometry, exportContours, exportRaster;
  std::function<void()> receptorGrid, nearRoadReceptors, deleteReceptors, deleteLinks;
  // Help menu and F1 (the help of page 1..5), About (also the page's picture).
  std::function<void(int page)> help;
  std::function<void()> about;
};

}  // namespace zph
