// The Add Run and Remove Run buttons of the Run Conditions page. A run is
// added after the run the grid's cursor is in (after the last run when the
// cursor is on the labels), as a copy of it; added after the run that closes
// a group, it joins the group. Remove takes the cursor's run out. Each is one
// undoable step; the grids then show the runs as they now stand.
#pragma once

#include <QObject>

namespace zph {

class MainWindow;

class RunListHandlers : public QObject {
  Q_OBJECT
 public:
  explicit RunListHandlers(MainWindow& window);

  void AddRun();
  void RemoveRun();

 private:
  int CursorRun() const;
  void Show();

  MainWindow& window_;
};

}  // namespace zph
