// The Limit Values dialog: one row per limit (pollutant type, averaging
// hours, limit in ppm), rows added and removed, the defaults restorable.
// Rows whose cells do not read as a type of 1 to 4, at least one hour and a
// limit of zero or more are named when OK is pressed and the dialog stays.
#pragma once

#include <QDialog>

#include <vector>

#include "editor/results/limit_values.h"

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
  QPushButton* cmdAdd() const { return add_; }
  QPushButton* cmdRemove() const { return remove_; }
  QPushButton* cmdDefaults() const { return defaults_; }
  QPushButton* cmdOK() const { return ok_; }

 private:
  void Accept();
  Platform& platform_;
  QTableWidget* table_;
  QPushButton *add_, *remove_, *defaults_, *ok_, *cancel_;
};

}  // namespace zph
