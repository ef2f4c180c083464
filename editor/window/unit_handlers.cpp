#include "editor/window/unit_handlers.h"

#include <QLabel>
#include <QRadioButton>

#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/dialogs/units_dialog.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

QString OneDecimal(float value) { return QString::fromStdString(OneDecimalText(value)); }

float LeadingOf(const QString& text) {
  return static_cast<float>(LeadingNumber(text.toStdString()));
}

// A receptor row nobody has used: no X, no Y, not in use.
bool UnusedReceptorRow(const MainWindow& window, int r) {
  const GridControl& g = *window.grdR();
  return !window.job().Receptor(r).InUse && g.TextMatrix(r, 2).trimmed().isEmpty() &&
         g.TextMatrix(r, 3).trimmed().isEmpty();
}

}  // namespace

QString DefaultHeightText(LengthUnit unit) {
  return unit == LengthUnit::Metres ? QStringLiteral("1.8") : QStringLiteral("5.9");
}

void FollowDefaultHeights(MainWindow& window, LengthUnit unit) {
  const LengthUnit other = unit == LengthUnit::Metres ? LengthUnit::Feet : LengthUnit::Metres;
  GridControl& g = *window.grdR();
  for (int r = 1; r < g.Rows() && r <= window.job().ReceptorSlots(); ++r) {
    if (!UnusedReceptorRow(window, r) || g.TextMatrix(r, 4).trimmed() != DefaultHeightText(other)) continue;
    g.SetTextMatrix(r, 4, DefaultHeightText(unit));
    window.job().Receptor(r).ZR = LeadingOf(DefaultHeightText(unit));
  }
}

void ShowUnitTexts(MainWindow& window, const QString& altitudeUnit, const QString& unitsCaption) {
  window.lblAltitude()->setText(QStringLiteral("Altitude Above Sea Level (%1):").arg(altitudeUnit));
  window.txtUnitsL()->setText(QStringLiteral("Units:  ") + unitsCaption);
  window.txtUnitsR()->setText(QStringLiteral("Units:  ") + unitsCaption);
  window.ShowLengthHeaders(altitudeUnit);
}

void ConvertLengths(MainWindow& window, TypedLengths& typed, LengthUnit from, LengthUnit to) {
  JobModel& job = window.job();
  // Converts one cell and its slot if the cell holds something.
  auto convert = [&](GridControl& grid, int row, int col, float& slot, int key) {
    if (grid.TextMatrix(row, col).isEmpty()) return;
    slot = typed.Convert(key, slot, from, to);
    grid.SetTextMatrix(row, col, OneDecimal(slot));
  };
  job.ALT = typed.Convert(TypedLengths::AltitudeKey(), job.ALT, from, to);
  window.txtAltitude()->setText(OneDecimal(job.ALT));

  GridControl& receptors = *window.grdR();
  for (int r = 1; r < receptors.Rows() && r <= window.job().ReceptorSlots(); ++r) {
    ReceptorRecord& slot = job.Receptor(r);
    float* values[] = {&slot.XR, &slot.YR, &slot.ZR};
    const bool unused = UnusedReceptorRow(window, r);
    for (int c = 2; c <= 4; ++c) {
      if (c == 4 && unused && receptors.TextMatrix(r, 4).trimmed() == DefaultHeightText(from)) continue;
      convert(receptors, r, c, *values[c - 2], TypedLengths::ReceptorKey(r, c - 2));
    }
  }

  GridControl& links = *window.grdL();
  for (int r = 1; r < links.Rows() && r <= window.job().LinkSlots(); ++r) {
    LinkRecord& slot = job.Link(r);
    float* values[] = {&slot.XL1, &slot.YL1, &slot.XL2, &slot.YL2,
                       &slot.HL,  &slot.WL,  &slot.MIXWA, &slot.MIXWB};
    for (int c = 3; c <= 10; ++c) convert(links, r, c, *values[c - 3], TypedLengths::LinkKey(r, c - 3));
  }

  window.DrawMap();
  job.blnDataChanged = true;
}

UnitHandlers::UnitHandlers(MainWindow& window, UnitsDialog& dialog)
    : QObject(&window), window_(window), dialog_(dialog) {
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

bool UnitHandlers::SwitchSet(const MainWindow& window) { return window.optCancel()->isChecked(); }

// The switch is an option button used as a flag, so it must be clearable on
// its own, which an exclusive option button is not.
void UnitHandlers::SetSwitch(MainWindow& window, bool on) {
  QRadioButton* flag = window.optCancel();
  if (flag->isChecked() == on) return;
  const bool exclusive = flag->autoExclusive();
  flag->setAutoExclusive(false);
  flag->setChecked(on);
  flag->setAutoExclusive(exclusive);
}

void UnitHandlers::UnitChosen(bool toFeet) {
  if (SwitchSet(window_)) {
    SetSwitch(window_, false);
    return;
  }
  SetSwitch(window_, false);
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

void UnitHandlers::ApplyUnit(bool toFeet) {
  JobModel& job = window_.job();
  const LengthUnit from = toFeet ? LengthUnit::Metres : LengthUnit::Feet;
  const LengthUnit to = toFeet ? LengthUnit::Feet : LengthUnit::Metres;
  if (dialog_.SetUnits()) {
    job.SCALE = toFeet ? kFeetToMeters : 1.0f;
    if (toFeet)
      ShowUnitTexts(window_, QStringLiteral("ft"), QStringLiteral("Feet"));
    else
      ShowUnitTexts(window_, QStringLiteral("m"), QStringLiteral("Meters"));
    job.blnDataChanged = true;
  }
  if (dialog_.ConvertData()) ConvertLengths(window_, typed_, from, to);
  if (dialog_.SetUnits()) FollowDefaultHeights(window_, to);
}

void UnitHandlers::OtherChosen() {
  window_.txtScaleFactor()->setEnabled(true);
  window_.txtScaleFactor()->clear();
  window_.job().ALT = 0;
  ShowUnitTexts(window_, QStringLiteral("?"), QStringLiteral("?"));
}

}  // namespace zph
