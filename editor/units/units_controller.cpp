/*
 * Reacts to the feet, metres and other unit buttons. A newly checked feet or metres button asks
 * the units dialog, and on acceptance one undo step sets the job's scale and captions, multiplies
 * its lengths, or both, as the dialog's two answers say. A refusal checks the opposite button
 * again; that fires the same signal as a click, so optCancel serves as a flag that tells the
 * handler to do nothing but clear it.
 */
#include "editor/units/units_controller.h"

#include <QLabel>
#include <QRadioButton>

#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/number_text.h"
#include "editor/units/frm_units.h"
#include "editor/window/frm_main.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

QString OneDecimal(float value) { return QString::fromStdString(OneDecimalText(value)); }

float LeadingOf(const QString& text) {
  return static_cast<float>(LeadingNumber(text.toStdString()));
}

// Converts one cell if it holds something; returns whether it did.
bool ConvertCell(GridControl& grid, int row, int col, float factor) {
  const QString text = grid.TextMatrix(row, col);
  if (text.isEmpty()) return false;
  grid.SetTextMatrix(row, col, OneDecimal(LeadingOf(text) * factor));
  return true;
}

}  // namespace

void ShowUnitTexts(FrmMain& window, const QString& altitudeUnit, const QString& unitsCaption) {
  window.lblAltitude()->setText(QStringLiteral("Altitude Above Sea Level (%1):").arg(altitudeUnit));
  window.txtUnitsL()->setText(QStringLiteral("Units:  ") + unitsCaption);
  window.txtUnitsR()->setText(QStringLiteral("Units:  ") + unitsCaption);
}

// Each text is multiplied from what it shows and rewritten with one decimal, while the job field
// is multiplied from its own value, so the job can hold digits the grid does not show. An empty
// cell leaves its job field alone.
void ConvertLengths(FrmMain& window, float factor) {
  JobModel& job = window.job();
  window.txtAltitude()->setText(OneDecimal(LeadingOf(window.txtAltitude()->text()) * factor));
  job.ALT *= factor;

  GridControl& receptors = *window.grdR();
  for (int r = 1; r < receptors.Rows() && r <= kReceptorSlots; ++r) {
    ReceptorRecord& slot = job.Receptor(r);
    // In grid order from column 2, hence the index c - 2: column 3 scales values[1], which is YR.
    float* values[] = {&slot.XR, &slot.YR, &slot.ZR};
    for (int c = 2; c <= 4; ++c)
      if (ConvertCell(receptors, r, c, factor)) *values[c - 2] *= factor;
  }

  GridControl& links = *window.grdL();
  for (int r = 1; r < links.Rows() && r <= kLinkSlots; ++r) {
    LinkRecord& slot = job.Link(r);
    // Grid columns 3 to 10 in order: column 7 scales values[4], HL. Reordering the columns or this
    // list alone would scale the wrong field.
    float* values[] = {&slot.XL1, &slot.YL1, &slot.XL2, &slot.YL2,
                       &slot.HL,  &slot.WL,  &slot.MIXWA, &slot.MIXWB};
    for (int c = 3; c <= 10; ++c)
      if (ConvertCell(links, r, c, factor)) *values[c - 3] *= factor;
  }

  window.DrawMap();
  job.blnDataChanged = true;
}

UnitsController::UnitsController(FrmMain& window, FrmUnits& dialog)
    : QObject(&window), window_(window), dialog_(dialog) {
  // The signal also comes with false from the button that loses its check; acting on true alone
  // handles one change of unit once.
  connect(window.optFeet(), &QRadioButton::toggled, this, [this](bool on) {
    if (on) UnitChosen(true);
  });
  connect(window.optMeters(), &QRadioButton::toggled, this, [this](bool on) {
    if (on) UnitChosen(false);
  });
  connect(window.optOther(), &QRadioButton::toggled, this, [this](bool on) {
    if (on) OtherChosen();
  });
}

bool UnitsController::SwitchSet(const FrmMain& window) { return window.optCancel()->isChecked(); }

// The switch is an option button used as a flag, so it must be clearable on
// its own, which an exclusive option button is not.
void UnitsController::SetSwitch(FrmMain& window, bool on) {
  QRadioButton* flag = window.optCancel();
  if (flag->isChecked() == on) return;
  const bool exclusive = flag->autoExclusive();
  flag->setAutoExclusive(false);
  flag->setChecked(on);
  flag->setAutoExclusive(exclusive);
}

void UnitsController::UnitChosen(bool toFeet) {
  if (SwitchSet(window_)) {
    SetSwitch(window_, false);
    return;
  }
  SetSwitch(window_, false);
  // Asked before Apply is reached, so a refusal records no undo step.
  const bool accepted = dialog_.Ask(toFeet ? UnitDirection::ToFeet : UnitDirection::ToMeters);
  if (!accepted) {
    // The change was refused: back to the other unit, whose handler then
    // only clears the switch.
    QRadioButton* back = toFeet ? window_.optMeters() : window_.optFeet();
    SetSwitch(window_, true);
    back->setChecked(true);
    SetSwitch(window_, false);
    back->setFocus();
    return;
  }
  window_.history().Apply(QStringLiteral("Units"), [this, toFeet](JobModel&) { ApplyUnit(toFeet); });
}

void UnitsController::ApplyUnit(bool toFeet) {
  JobModel& job = window_.job();
  // The two answers are independent. With SetUnits alone the numbers stay and their unit changes,
  // so 100 m becomes 100 ft; with ConvertData alone the numbers change while SCALE and the
  // captions stay.
  if (dialog_.SetUnits()) {
    job.SCALE = toFeet ? kFeetToMeters : 1.0f;
    if (toFeet)
      ShowUnitTexts(window_, QStringLiteral("ft"), QStringLiteral("Feet"));
    else
      ShowUnitTexts(window_, QStringLiteral("m"), QStringLiteral("Meters"));
    job.blnDataChanged = true;
  }
  if (!dialog_.ConvertData()) return;
  ConvertLengths(window_, toFeet ? kMetersToFeet : kFeetToMeters);
}

void UnitsController::OtherChosen() {
  window_.txtScaleFactor()->setEnabled(true);
  window_.txtScaleFactor()->clear();
  window_.job().ALT = 0;
  ShowUnitTexts(window_, QStringLiteral("?"), QStringLiteral("?"));
}

}  // namespace zph
