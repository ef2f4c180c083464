// The main window as the results controller sees it: where the Results dock
// goes and where its messages show. The map it draws on is a MapView.
#pragma once

#include <QString>

class QDockWidget;

namespace zph {

class ResultsView {
 public:
  // The dock beside the pages, hidden until there are results; View >
  // Results shows it again once closed. The window owns it from then on.
  virtual void AddResultsDock(QDockWidget* dock) = 0;
  // The Plots dock below the pages, hidden until a receptor is chosen;
  // View > Plots shows it again. The window owns it from then on.
  virtual void AddPlotsDock(QDockWidget* dock) = 0;
  // A message in the status bar.
  virtual void ShowStatus(const QString& message) = 0;

 protected:
  ~ResultsView() = default;
};

}  // namespace zph
