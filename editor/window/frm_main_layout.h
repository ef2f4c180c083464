// Fixed sizes of the main window's grids and map, in twips for the grids (15
// to the pixel) and pixels for the map. The receptor and activity grids
// derive their row heights and column widths from these sizes; the link grid
// is sized to its fixed columns and rows.
#pragma once

class QAction;
class QMenu;
class QString;

namespace zph {

struct FrmMainLayout {
  static constexpr int kGridAWidth = 10800, kGridAHeight = 7380;
  static constexpr int kGridMWidth = 10800, kGridMHeight = 2880;  // 8 x 315 + scroll bar
  static constexpr int kGridRWidth = 4200, kGridRHeight = 6600;
  static constexpr int kMapWidth = 400, kMapHeight = 400;

  // Adds a menu item with its control name and caption.
  static QAction* Item(QMenu* menu, const char* name, const QString& caption);
};

}  // namespace zph
