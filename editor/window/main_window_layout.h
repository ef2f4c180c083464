// Sizes of the main window's grids and map, in twips for the grids (15 to
// the pixel) and pixels otherwise. The grids and the map grow with the
// window; the receptor and activity grids take their row heights and column
// widths from these design sizes, and scroll when they are shown smaller.
#pragma once

class QAction;
class QMenu;
class QString;

namespace zph {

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
};

}  // namespace zph
