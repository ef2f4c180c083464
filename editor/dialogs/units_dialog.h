// frmUnits, "Link/Receptor Geometry Units": asks whether a change of the
// length unit should relabel the job, convert its numbers, or both. One
// instance for the whole run; it is hidden after use, so the ticks the user
// leaves are offered again next time.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace zph {

enum class UnitDirection { ToFeet, ToMeters };

class UnitsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UnitsDialog(QWidget* parent = nullptr);

  // Shows the dialog modally with the captions of `direction`. True when the
  // user pressed OK with at least one box ticked; Cancel, closing the dialog
  // and OK with neither box ticked refuse the change.
  bool Ask(UnitDirection direction);

  bool SetUnits() const;
  bool ConvertData() const;
  QCheckBox* chkSet() const { return chkSet_; }
  QCheckBox* chkConvert() const { return chkConvert_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 private:
  QCheckBox* chkSet_;
  QCheckBox* chkConvert_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

}  // namespace zph
