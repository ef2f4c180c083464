// The length-unit options of the Job Parameters page. Choosing Meters or Feet
// asks frmUnits whether to relabel the job, convert its numbers, or both;
// Other only shows "?" labels. The hidden option optCancel of the main window
// is the switch by which the program selects an option without the dialog
// (the reader showing a file's unit, or a refused change going back).
#pragma once

#include <QObject>

#include "editor/units/typed_lengths.h"

namespace zph {

class MainWindow;
class UnitsDialog;
class JobModel;

inline constexpr float kFeetScale = 0.3048f;  // SCALE of a job in feet

// Converts every length already entered: the altitude box and ALT, and the
// filled cells of the receptor and link columns whose lengths convert
// (receptor_columns.h, link_columns.h) with their slots, each from its
// origin in `typed` (no drift over round trips).
// Cells show one decimal, for display only; the slots keep full precision.
// Empty cells, and the default heights of unused receptor rows (which follow
// the unit instead), are left alone. Redraws the map, marks the job changed.
void ConvertLengths(MainWindow& window, TypedLengths& typed, LengthUnit from, LengthUnit to);

// The receptor height an unused row shows: 1.8 m, or 5.9 ft.
QString DefaultHeightText(LengthUnit unit);
// Unused receptor rows (no X, no Y) still showing the other unit's default
// height take this unit's, in cell and slot.
void FollowDefaultHeights(MainWindow& window, LengthUnit unit);

class UnitHandlers : public QObject {
  Q_OBJECT
 public:
  UnitHandlers(MainWindow& window, UnitsDialog& dialog);

  static bool SwitchSet(const MainWindow& window);
  static void SetSwitch(MainWindow& window, bool on);

 private:
  void UnitChosen(bool toFeet);
  void ApplyUnit(bool toFeet);  // the dialog's answer carried out
  void OtherChosen();

  MainWindow& window_;
  UnitsDialog& dialog_;
  TypedLengths typed_;
};

}  // namespace zph
