// The two receptor layout dialogs, thin over grid_layout.h and
// offset_lines.h. Both work out on every change what they would add, say how
// many receptors that is (or why it cannot be added), hand the receptors to
// `onPreview` so the window can draw them on the map before they are
// accepted, and enable OK only for a layout that fits the job. Lengths are
// in the job's unit.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "editor/gis/job_additions.h"
#include "editor/receptor_layouts/offset_lines.h"
#include "editor/receptor_layouts/grid_layout.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace zph::layouts {

class LayoutDialog : public QDialog {
  Q_OBJECT
 public:
  const std::vector<gis::NewReceptor>& receptors() const { return receptors_; }
  QString Problem() const { return problem_; }
  QLabel* CountLabel() const { return count_; }
  QLineEdit* Box(const QString& name) const;  // by object name, "txtSpacing", ...

  std::function<void(const std::vector<gis::NewReceptor>&)> onPreview;

  void Recompute();

 protected:
  LayoutDialog(const JobModel& job, const QString& title, QWidget* parent);
  QLineEdit* AddBox(const QString& name, const QString& caption, const QString& text);
  double Value(const QString& name, bool* ok) const;
  void Finish();  // count label and buttons, after the subclass's controls

  // The layout's receptors and why they cannot be added ("" when they can).
  virtual std::string Build(std::vector<gis::NewReceptor>* out) = 0;

  const JobModel& job_;
  QString unit_;

 private:
  std::vector<gis::NewReceptor> receptors_;
  QString problem_;
  QLabel* count_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// A grid over a rectangle; proposed over the job's links and receptors.
class GridDialog : public LayoutDialog {
  Q_OBJECT
 public:
  explicit GridDialog(const JobModel& job, QWidget* parent = nullptr);

 private:
  std::string Build(std::vector<gis::NewReceptor>* out) override;
};

// Lines beside the chosen links; `selected` links are ticked at first.
class OffsetDialog : public LayoutDialog {
  Q_OBJECT
 public:
  OffsetDialog(const JobModel& job, const std::vector<int>& selected, QWidget* parent = nullptr);
  QListWidget* Links() const { return links_; }

 private:
  std::string Build(std::vector<gis::NewReceptor>* out) override;
  QListWidget* links_ = nullptr;
};

}  // namespace zph::layouts
