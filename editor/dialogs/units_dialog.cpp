/*
 * Builds one modal question with two tick boxes and asks it as often as needed. The constructor
 * makes and centres the widgets; each Ask then writes the captions for its direction and blocks in
 * exec() until the user answers. After a true answer the caller reads SetUnits and ConvertData to
 * learn which of the two changes to make.
 */
#include "editor/dialogs/units_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zph {

UnitsDialog::UnitsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUnits"));
  setWindowTitle(QStringLiteral("Link/Receptor Geometry Units"));
  setModal(true);
  chkSet_ = new QCheckBox(this);
  chkSet_->setObjectName(QStringLiteral("chkSet"));
  chkSet_->setChecked(true);
  chkConvert_ = new QCheckBox(this);
  chkConvert_->setObjectName(QStringLiteral("chkConvert"));
  chkConvert_->setChecked(true);
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Keeps OK the default button even while Cancel has the focus.
  cmdCancel_->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chkSet_);
  layout->addWidget(chkConvert_);
  layout->addLayout(buttons);
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // The origin is added because the usable area need not start at (0, 0). With an area of 1920
    // by 1040 at (0, 0) and a dialog of 400 by 120, the corner lands at (760, 460).
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }

  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    if (SetUnits() || ConvertData()) accept(); else reject();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool UnitsDialog::Ask(UnitDirection direction) {
  const bool toFeet = direction == UnitDirection::ToFeet;
  // Only the captions follow the direction; the ticks are left as they stand.
  chkSet_->setText(toFeet ? QStringLiteral("Set the units to feet")
                          : QStringLiteral("Set the units to meters"));
  chkConvert_->setText(toFeet ? QStringLiteral("Convert the data from meters to feet")
                              : QStringLiteral("Convert the data from feet to meters"));
  cmdOK_->setFocus();
  const bool accepted = exec() == QDialog::Accepted;
  // The keys go back to the window the dialog was opened from.
  if (QWidget* owner = parentWidget()) owner->activateWindow();
  return accepted;
}

bool UnitsDialog::SetUnits() const { return chkSet_->isChecked(); }
bool UnitsDialog::ConvertData() const { return chkConvert_->isChecked(); }

}  // namespace zph
