// Run and leaving the program. Run checks the model's files, saves a changed
// job, insists on a file name, checks the whole job (leading the user to the
// first problem), then hands the saved file to the model and shows its
// report (model_launch.h). EndProgram asks to save changes and, unless the
// user cancels, closes the windows and ends the program.
#pragma once

#include <functional>

namespace zph {

class EditorView;
class FileCommands;
class JobDocument;
struct RunOutcome;

class RunCommands {
 public:
  RunCommands(JobDocument& document, EditorView& view, FileCommands& files)
      : doc_(document), view_(view), files_(files) {}

  void Run();        // the Run button
  void MenuRun();    // File > Run
  // Asks to save changes; false when the user cancelled and the program goes
  // on. Otherwise closes the windows (onClose) and ends the program (onQuit).
  bool EndProgram();
  void MenuExit();   // File > Exit
  // The main window's close request: true lets the window close.
  bool CloseRequested();

  std::function<void()> onClose;  // hide the About window, the units dialog
  // A run that kept a report: what it left, before the viewer opens.
  std::function<void(const RunOutcome&)> onRunFinished;
  std::function<void()> onQuit;   // end the program

 private:
  bool CheckJob();  // PreRunCheckData with the page and control shown
  bool WideValuesAccepted();  // values the report prints as asterisks, named
  bool ChangesSavedOrDropped();  // CheckChanges; false when the user cancelled
  JobDocument& doc_;
  EditorView& view_;
  FileCommands& files_;
  bool closing_ = false;
};

}  // namespace zph
