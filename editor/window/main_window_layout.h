// How the main window is laid out. Sizes of its grids and map, in twips for
// the grids (15 to the pixel) and pixels otherwise: the grids and the map
// grow with the window; the receptor and activity grids take their row
// heights and column widths from these design sizes, and scroll when they
// are shown smaller. The makers of the controls every page uses, and the
// Run button's colours.
#pragma once

#include <QColor>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace zph {

class TextBox;

struct MainWindowLayout {
  static constexpr int kGridAWidth = 10800, kGridAHeight = 7380;
  static constexpr int kGridMWidth = 10800, kGridMHeight = 2880;  // 8 x 315 + scroll bar
  static constexpr int kGridRWidth = 4200, kGridRHeight = 6600;
  static constexpr int kMapWidth = 400, kMapHeight = 400;
  static constexpr int kMapMinimum = 200;
  static constexpr int kGridMinimumWidth = 240, kGridMinimumHeight = 120;
  // The window's first size, before any remembered one.
  static constexpr int kWindowWidth = 1000, kWindowHeight = 680;

  // Adds a menu item with its control name and caption.
  static QAction* Item(QMenu* menu, const char* name, const QString& caption);
  // A label with its tip, and a text box with its control name and tip:
  // what the pages are made of.
  static QLabel* Label(const QString& text, QWidget* parent, const QString& tip = QString());
  static TextBox* Box(const char* name, const QString& text, QWidget* parent, const QString& tip = QString());
};

// The Run button's colour while the model can run, and while it runs.
inline const QColor kRunColour(192, 255, 192);
inline const QColor kCancelColour(255, 255, 192);  // the Run button while the model runs

}  // namespace zph
