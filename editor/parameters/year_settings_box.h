// The Job Parameters page's "Hourly Meteorology" group: the meteorology file
// to run the job through as a year (a surface file or a CSV), the traffic
// profile and the limits to count, each with a button to choose it and one
// to clear it, and under them a line saying what the meteorology file holds
// and which limits the year counts. With a meteorology file chosen, Run
// computes the year. A thin widget: the year's commands fill it.
#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zph {

class YearSettingsBox : public QGroupBox {
  Q_OBJECT
 public:
  enum File { kMet, kProfile, kLimits };

  explicit YearSettingsBox(QWidget* parent = nullptr);

  QLineEdit* path(File file) const { return paths_[file]; }
  QPushButton* chooseButton(File file) const { return choose_[file]; }
  QPushButton* clearButton(File file) const { return clear_[file]; }
  QLabel* metSummary() const { return metSummary_; }
  QLabel* limitsSummary() const { return limitsSummary_; }

  // The files' names as the page shows them ("" for none: its placeholder).
  void ShowPaths(const QString& met, const QString& profile, const QString& limits);
  // `problem`: the line is a refusal, shown in red.
  void ShowMetSummary(const QString& text, bool problem);
  void ShowLimits(const QString& text);

 private:
  QLineEdit* paths_[3];
  QPushButton* choose_[3];
  QPushButton* clear_[3];
  QLabel* metSummary_;
  QLabel* limitsSummary_;
};

}  // namespace zph
