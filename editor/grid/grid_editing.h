// In-place editing of a grid cell. A grid is never typed into: an edit opens
// in a text editor laid exactly over the current cell, and the grid's
// leave-cell handler (table_handlers.h) writes the text back and stores it.
// An edit is open exactly while the editor is visible.
//
//  GridEdit(grid, edt, keyAscii): keyAscii 0..32 (no key, a control key,
//    Enter, Space) opens on the cell's text with the caret at the end; any
//    other code (a printable character, or a negative code) replaces the text
//    by that one character. The editor, a child of the grid's parent, covers
//    the cell, is shown, raised and focused.
//  EditKeyCode(grid, edt, keyCode, shift, platform): a key-down in the editor.
//    Escape hides the editor, then focuses the grid (the edit is dropped);
//    Enter focuses the grid (whose focus handler commits); Tab and Shift+Tab
//    commit the same way, then move to the next or previous cell; Up/Down focus the
//    grid, let pending events run, then move one row if there is one.
//    Returns true when the key was one of these (the box must not see it);
//    other keys are ordinary text editing.
//  CellIndex(grid, r, c): the grid's flat cell index, r * Cols + c.
//  EditIsOnCurrentCell(grid, editor): whether the open editor (text editor
//    or list) was opened on the grid's current cell. It is not after the
//    window has moved the cursor itself while busy (a reset); such an edit
//    belongs to no cell any more and is dropped, not stored.
//
//  The Link Type list (Link Geometry, column 2): PlaceLinkTypeList lays the drop-down
//    over the current cell (its own height), selects the entry equal to the
//    cell text or else "At-Grade", and shows it without taking the focus.
//    LinkTypeListKey handles a key-down in the list: Left/Right/Up/Down give
//    the grid the focus, let pending events run and move the grid cursor one
//    cell if there is one; Tab and Shift+Tab as in the text editor; returns
//    true for those.
#pragma once

#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace zph {

class GridControl;
class Platform;

// The names of link types 1..5, in list order.
const QStringList& LinkTypeNames();
// The code of a link type name, or 0 when the text names none.
int LinkTypeCode(const QString& name);

void GridEdit(GridControl& grid, QLineEdit& edt, int keyAscii);
bool EditKeyCode(GridControl& grid, QLineEdit& edt, int keyCode, int shift, Platform& platform);
int CellIndex(const GridControl& grid, int r, int c);
bool EditIsOnCurrentCell(const GridControl& grid, const QWidget& editor);

void FillLinkTypeList(QComboBox& list);
void PlaceLinkTypeList(GridControl& grid, QComboBox& list);
bool LinkTypeListKey(GridControl& grid, int keyCode, Platform& platform, int shift = 0);

}  // namespace zph
