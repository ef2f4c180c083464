#include "editor/grid/grid_editing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include "editor/grid/grid_control.h"
#include "editor/platform/platform.h"

namespace zph {

namespace {

constexpr int kEscape = 27, kEnter = 13, kTab = 9;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// The caret index that means "past any text".
constexpr int kCaretAtEnd = 1000;

// The cell an editor was opened on, kept on the editor itself.
constexpr const char* kEditRow = "zphEditRow";
constexpr const char* kEditCol = "zphEditCol";

void Cover(GridControl& grid, QWidget& editor, bool ownHeight) {
  editor.setProperty(kEditRow, grid.Row());
  editor.setProperty(kEditCol, grid.Col());
  // A cell scrolled out of sight by the wheel comes back before it is covered.
  if (grid.IsDataCell(grid.Row(), grid.Col())) grid.scrollTo(grid.model()->index(grid.Row(), grid.Col()));
  // The editor is normally the grid's sibling; mapping through the screen
  // also covers an editor placed in some other container.
  QRect cell = grid.CellRectInParent();
  QWidget* container = editor.parentWidget();
  if (container && container != grid.parentWidget())
    cell.moveTopLeft(container->mapFromGlobal(grid.mapToGlobal(grid.CellRectInGrid().topLeft())));
  if (ownHeight) cell.setHeight(editor.sizeHint().height());
  editor.setGeometry(cell);
}

}  // namespace

const QStringList& LinkTypeNames() {
  static const QStringList names{"At-Grade", "Depressed", "Fill", "Bridge", "Parking Lot", "Intersection"};
  return names;
}

int LinkTypeCode(const QString& name) { return LinkTypeNames().indexOf(name) + 1; }

int CellIndex(const GridControl& grid, int r, int c) { return r * grid.Cols() + c; }

bool EditIsOnCurrentCell(const GridControl& grid, const QWidget& editor) {
  const QVariant row = editor.property(kEditRow), col = editor.property(kEditCol);
  // An editor shown by other means than GridEdit is taken to be on the cell.
  if (!row.isValid() || !col.isValid()) return true;
  return row.toInt() == grid.Row() && col.toInt() == grid.Col();
}

void GridEdit(GridControl& grid, QLineEdit& edt, int keyAscii) {
  if (keyAscii >= 0 && keyAscii <= 32) {
    const QString text = grid.TextMatrix(grid.Row(), grid.Col());
    const QString placeholder = grid.IsDataCell(grid.Row(), grid.Col()) ? grid.RowPlaceholder(grid.Row()) : QString();
    if (text.isEmpty() && !placeholder.isEmpty()) {
      // The default shown in grey, to take with Enter or type over.
      edt.setText(placeholder);
      edt.selectAll();
    } else {
      edt.setText(text);
      edt.setCursorPosition(std::min(kCaretAtEnd, int(edt.text().size())));
    }
  } else {
    edt.setText(QString(QChar(char16_t(keyAscii & 0xFFFF))));
    edt.setCursorPosition(1);
  }
  Cover(grid, edt, false);
  edt.show();
  edt.raise();
  edt.setFocus();
}

bool EditKeyCode(GridControl& grid, QLineEdit& edt, int keyCode, int shift, Platform& platform) {
  switch (keyCode) {
    case kEscape:
      edt.hide();
      grid.setFocus();
      return true;
    case kEnter:
      grid.setFocus();
      return true;
    case kTab:  // commits, then the next (Shift: previous) cell
      grid.setFocus();
      platform.ProcessEvents();
      grid.TabMove(!(shift & kShiftMask));
      return true;
    case kUp:
      grid.setFocus();
      platform.ProcessEvents();
      grid.SetRow(grid.NextShown(grid.Row(), -1, true));
      return true;
    case kDown:
      grid.setFocus();
      platform.ProcessEvents();
      grid.SetRow(grid.NextShown(grid.Row(), +1, true));
      return true;
    default:
      return false;
  }
}

void FillLinkTypeList(QComboBox& list) {
  list.clear();
  list.addItems(LinkTypeNames());
  list.setEditable(false);
  list.setFocusPolicy(Qt::ClickFocus);
}

void PlaceLinkTypeList(GridControl& grid, QComboBox& list) {
  Cover(grid, list, true);
  const int entry = list.findText(grid.TextMatrix(grid.Row(), grid.Col()), Qt::MatchExactly);
  list.setCurrentIndex(entry >= 0 ? entry : 0);
  list.show();
  list.raise();
}

bool LinkTypeListKey(GridControl& grid, int keyCode, Platform& platform, int shift) {
  if (keyCode == kTab) {
    grid.setFocus();
    platform.ProcessEvents();
    grid.TabMove(!(shift & kShiftMask));
    return true;
  }
  if (keyCode != kLeft && keyCode != kRight && keyCode != kUp && keyCode != kDown) return false;
  grid.setFocus();
  platform.ProcessEvents();
  switch (keyCode) {
    case kLeft:
      grid.SetCol(grid.NextShown(grid.Col(), -1, false));
      break;
    case kRight:
      grid.SetCol(grid.NextShown(grid.Col(), +1, false));
      break;
    case kUp:
      grid.SetRow(grid.NextShown(grid.Row(), -1, true));
      break;
    default:
      grid.SetRow(grid.NextShown(grid.Row(), +1, true));
      break;
  }
  return true;
}

}  // namespace zph
