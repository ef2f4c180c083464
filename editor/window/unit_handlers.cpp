/*
 * Carries a choice of length unit through the labels, the numbers and the default heights. An
 * option turning on reaches UnitChosen, which asks the dialog and then either goes back to the
 * other option or runs ApplyUnit as one history step. The switch is shared state between these
 * calls: while it is set, the next Feet or Meters choice uses it up and does nothing else.
 */
#include "editor/window/unit_handlers.h"

#include <QLabel>
#include <QRadioButton>

#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/dialogs/units_dialog.h"
#include "editor/tables/link_columns.h"
#include "editor/tables/receptor_columns.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

QString OneDecimal(float value) { return QString::fromStdString(OneDecimalText(value)); }

float LeadingOf(const QString& text) {
  return static_cast<float>(LeadingNumber(text.toStdString()));
}

// A receptor row nobody has used: not in use, no number in its cells but
// the default height.
bool UnusedReceptorRow(const MainWindow& window, int r) {
  if (window.job().Receptor(r).InUse) return false;
  for (int c = 1; c < kReceptorCols; ++c) {
    const ReceptorColumn& column = ReceptorColumnAt(c);
    // Columns with a default of their own are passed over, since the default they show would
    // otherwise make every row look used.
    if (column.value && !column.blankInFeet && !window.grdR()->TextMatrix(r, c).trimmed().isEmpty()) return false;
  }
  return true;
}

QString BlankIn(const ReceptorColumn& column, LengthUnit unit) {
  return QString::fromLatin1(ReceptorBlank(column, unit == LengthUnit::Feet));
}

}  // namespace

QString DefaultHeightText(LengthUnit unit) {
  return BlankIn(ReceptorColumnAt(ReceptorColOf(&ReceptorRecord::ZR)), unit);
}

void FollowDefaultHeights(MainWindow& window, LengthUnit unit) {
  const LengthUnit other = unit == LengthUnit::Metres ? LengthUnit::Feet : LengthUnit::Metres;
  GridControl& g = *window.grdR();
  // Grid rows and receptor slots share one index from 1, so the loop ends at whichever runs out
  // first.
  for (int r = 1; r < g.Rows() && r <= window.job().ReceptorSlots(); ++r) {
    if (!UnusedReceptorRow(window, r)) continue;
    for (int c = 1; c < kReceptorCols; ++c) {
      const ReceptorColumn& column = ReceptorColumnAt(c);
      // Only text equal to the other unit's default is replaced; a height that reads differently
      // stays as it is.
      if (!column.blankInFeet || g.TextMatrix(r, c).trimmed() != BlankIn(column, other)) continue;
      g.SetTextMatrix(r, c, BlankIn(column, unit));
      // The slot is read back from the new text so that both agree: in feet it becomes 5.9, not
      // 1.8 / 0.3048 = 5.906.
      window.job().Receptor(r).*column.value = LeadingOf(BlankIn(column, unit));
    }
  }
}

void ConvertLengths(MainWindow& window, TypedLengths& typed, LengthUnit from, LengthUnit to) {
  JobModel& job = window.job();
  // Converts one cell and its slot if the cell holds something.
  auto convert = [&](GridControl& grid, int row, int col, float& slot, TypedLengths::Key key) {
    // The cell decides, not the slot: a slot behind an empty cell keeps its number unconverted.
    if (grid.TextMatrix(row, col).isEmpty()) return;
    // The slot takes the converted value and the cell a rounded text of it, so 100 ft becomes
    // 30.48 in the slot and 30.5 in the cell. Reading the slot back from the cell would lose the
    // difference.
    slot = typed.Convert(key, slot, from, to);
    grid.SetTextMatrix(row, col, OneDecimal(slot));
  };
  job.ALT = typed.Convert(TypedLengths::AltitudeKey(), job.ALT, from, to);
  window.txtAltitude()->setText(OneDecimal(job.ALT));

  GridControl& receptors = *window.grdR();
  for (int r = 1; r < receptors.Rows() && r <= window.job().ReceptorSlots(); ++r) {
    const bool unused = UnusedReceptorRow(window, r);
    for (int c = 1; c < kReceptorCols; ++c) {
      const ReceptorColumn& column = ReceptorColumnAt(c);
      if (column.length != Length::Converted) continue;
      // A default height follows the unit instead (FollowDefaultHeights).
      if (column.blankInFeet && unused && receptors.TextMatrix(r, c).trimmed() == BlankIn(column, from)) continue;
      convert(receptors, r, c, job.Receptor(r).*column.value, TypedLengths::ReceptorKey(r, c));
    }
  }

  GridControl& links = *window.grdL();
  for (int r = 1; r < links.Rows() && r <= window.job().LinkSlots(); ++r)
    for (int c = 1; c < kLinkCols; ++c)
      if (LinkColumnAt(c).length == Length::Converted)
        convert(links, r, c, job.Link(r).*LinkColumnAt(c).value, TypedLengths::LinkKey(r, c));

  window.DrawMap();
  job.unsavedChanges = true;
}

UnitHandlers::UnitHandlers(MainWindow& window, UnitsDialog& dialog)
    : QObject(&window), window_(window), dialog_(dialog) {
  // The signal also comes when an option turns off. Acting on the turn-on alone gives one call for
  // each change of unit.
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
  // A set switch means the program made this selection. It serves for one selection: it is cleared
  // here, and neither the dialog nor the job is touched.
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
    // After Feet is refused, checking Meters calls UnitChosen(false) from within setChecked, so
    // the switch must be set beforehand or the dialog would open again. The clearing afterwards
    // covers the case where no signal came, which would leave the switch set and swallow the
    // user's next choice.
    SetSwitch(window_, true);
    back->setChecked(true);
    SetSwitch(window_, false);
    back->setFocus();
    return;
  }
  // The step starts after the dialog has been accepted, so a refusal adds nothing to the history.
  window_.history().Apply(QStringLiteral("Units"), [this, toFeet](JobModel&) { ApplyUnit(toFeet); });
}

void UnitHandlers::ApplyUnit(bool toFeet) {
  JobModel& job = window_.job();
  const LengthUnit from = toFeet ? LengthUnit::Metres : LengthUnit::Feet;
  const LengthUnit to = toFeet ? LengthUnit::Feet : LengthUnit::Metres;
  if (dialog_.SetUnits()) {
    // SCALE is the number of metres in one job unit: 0.3048 for feet, 1 for metres.
    job.SCALE = toFeet ? kFeetScale : 1.0f;
    if (toFeet)
      window_.ShowUnitTexts(QStringLiteral("ft"), QStringLiteral("Feet"));
    else
      window_.ShowUnitTexts(QStringLiteral("m"), QStringLiteral("Meters"));
    job.unsavedChanges = true;
  }
  // Converting must come before the default heights follow. ConvertLengths knows an untouched
  // default by its text in the old unit; if the new default were already there, it would be taken
  // for an entered height and converted once more.
  if (dialog_.ConvertData()) ConvertLengths(window_, typed_, from, to);
  if (dialog_.SetUnits()) FollowDefaultHeights(window_, to);
}

void UnitHandlers::OtherChosen() {
  window_.txtScaleFactor()->setEnabled(true);
  window_.txtScaleFactor()->clear();
  window_.job().ALT = 0;
  window_.ShowUnitTexts(QStringLiteral("?"), QStringLiteral("?"));
}

}  // namespace zph
