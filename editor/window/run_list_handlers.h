// The Add Run and Remove Run buttons of the Run Conditions page. A run is
// added after the run the grid's cursor is in (after the last run when the
// cursor is on the labels), as a copy of it; added after the run that closes
// a group, it joins the group. Remove takes the cursor's run out. Each is one
// undoable step; the grids then show the runs as they now stand.
#pragma once

#include <QObject>

namespace zph {

class FrmMain;

class RunListController : public QObject {
  Q_OBJECT
 public:
  explicit RunListController(FrmMain& window);

  void AddRun();
  void RemoveRun();

 private:
  int CursorRun() const;
  void Show();

  FrmMain& window_;
};

}  // namespace zph
