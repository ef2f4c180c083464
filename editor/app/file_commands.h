// The commands that open, start and save a job: Select File, File > Open,
// File > New, Save File, File > Save, File > Save As, and the question
// whether to save the changes (CheckChanges) asked before a changed job is
// discarded. Results reach the caller through the job's cancelled flag.
//
// A save that could not be written sets the cancelled flag as a cancelled
// one does, so that New, Exit, Select File and Run never go on to discard or
// run a job whose changes were not saved.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "editor/views/editor_view.h"

class QMenu;

namespace zph {

class JobDocument;
class Platform;

// The folder a file dialog about the job starts in: the job's own; for a
// job not saved yet the folder a job was last opened from or saved in; else
// the user's documents folder. Never the program's folder, the current one
// while the model runs, which is no place for the user's files.
QString JobDialogFolder(const QString& jobPath, Platform& platform);

class FileCommands {
 public:
  FileCommands(JobDocument& document, EditorView& view) : doc_(document), view_(view) {}

  void SelectFile();    // the Select File button
  void MenuOpen();      // File > Open
  void OpenAtStartUp(const QString& path);  // ZPH FILE
  void MenuNew();       // File > New
  void SaveFile();      // the Save File button
  void MenuSave();      // File > Save
  void MenuSaveAs();    // File > Save As
  void CheckChanges();
  // A file dropped on the window or chosen from the recent files: the same
  // unsaved-changes question as Open, then the file is read.
  void OpenPath(const QString& path);

  // The folder file dialogs start in: the current job's, else the last one
  // used, else the user's documents folder.
  QString DialogFolder() const;
  // A name given without an extension gets ".dat", so it shows in the Open
  // dialog's filter.
  static QString WithDatExtension(const QString& path);
  // The files last opened or saved, newest first (at most kRecentFiles).
  QStringList RecentFiles() const;
  static constexpr int kRecentFiles = 8;
  // Fills File > Recent Files, each entry opening its file.
  void FillRecentMenu(QMenu& menu);

  // True when the job has no file yet.
  bool NoFileName() const;
  // On the Job Parameters page, moves the focus to the button a command
  // starts from, so that a box being edited stores its value first.
  void LeaveParameterBox(EditorView::Button button);

  // Told when a job file has been read or written, and when the job was
  // reset for another one (what lies beside the job file follows it).
  std::function<void(const QString& path)> onJobRead, onJobWritten;
  std::function<void()> onJobReset;

 private:
  // What Select File does once a name is chosen: read an existing file whole
  // into the window, or write the job to a new one.
  void OpenChosen(const QString& path);
  bool AskSaveChanges();  // false when the user cancelled
  bool AskBeforeLeaving();  // the question before the job is let go; false: stay
  void Remember(const QString& path);  // last folder and recent files
  bool Write();  // to the job's file
  // Writes the job to `path`, which becomes its file once written; a failed
  // write leaves the job's file as it was.
  bool WriteTo(const QString& path);
  // Writes the job to `path` (.dat added when it has no extension), which
  // becomes its file; a failed write leaves the job's file as it was.
  bool WriteAs(const QString& path);
  JobDocument& doc_;
  EditorView& view_;
};

}  // namespace zph
