// The Limit Values dialog: one row per limit (the pollutant chosen by name
// from a list, the averaging hours, the limit in the unit of that
// pollutant's reports, ppm or ug/m**3, shown beside it), rows added and
// removed, the defaults restorable. Rows whose cells do not read as at least
// one hour and a limit of zero or more are named when OK is pressed and the
// dialog stays.
#pragma once

#include <QDialog>

#include <vector>

#include "editor/results/limit_values.h"

class QComboBox;
class QTableWidget;
class QPushButton;

namespace zph {

class Platform;

class LimitDialog : public QDialog {
  Q_OBJECT
 public:
  LimitDialog(Platform& platform, const std::vector<LimitValue>& limits, QWidget* parent = nullptr);

  void Fill(const std::vector<LimitValue>& limits);
  // The rows as limits, or the first row that is not one (1-based) in `bad`.
  std::vector<LimitValue> Values(int* bad) const;

  QTableWidget* tblLimits() const { return table_; }
  // Row r's pollutant list (column 0).
  QComboBox* Pollutant(int r) const;
  static constexpr int kPollutantCol = 0, kHoursCol = 1, kLimitCol = 2, kUnitCol = 3;
  QPushButton* cmdAdd() const { return add_; }
  QPushButton* cmdRemove() const { return remove_; }
  QPushButton* cmdDefaults() const { return defaults_; }
  QPushButton* cmdOK() const { return ok_; }

 private:
  void Accept();
  void AddRow(const LimitValue& limit);
  Platform& platform_;
  QTableWidget* table_;
  QPushButton *add_, *remove_, *defaults_, *ok_, *cancel_;
};

}  // namespace zph
