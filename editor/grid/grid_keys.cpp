// Qt key events in the classic key-code numbering the grid handlers use.
#include <QKeyEvent>

#include "editor/grid/grid_control.h"

namespace zph {

// The result is a key position, not a character. KeyAsciiOf works out the character separately, so
// a handler can react to arrows and function keys that type nothing.
int GridControl::KeyCodeOf(const QKeyEvent& event) {
  const int k = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  // Qt numbers the digits, the letters and the function keys in unbroken runs, so an offset from
  // the first key is enough. Key_5 gives 48 + 5 = 53, or 96 + 5 = 101 on the keypad.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    // Qt reports Shift+Tab as Backtab. Both give 9, and the direction comes from the Shift bit of
    // ShiftOf.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // On the main block the asterisk shares 56 with the digit 8 (48 + 8). Only the keypad's
    // operators have codes of their own.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 255;  // a key without a classic code: nothing reacts to it
  }
}

int GridControl::ShiftOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  int shift = (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
              (m & Qt::AltModifier ? kAltMask : 0);
  // A modifier key's own press counts as that modifier held.
  if (event.key() == Qt::Key_Shift) shift |= kShiftMask;
  if (event.key() == Qt::Key_Control) shift |= kCtrlMask;
  if (event.key() == Qt::Key_Alt) shift |= kAltMask;
  return shift;
}

int GridControl::KeyAsciiOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  const int k = event.key();
  // Tested before Ctrl, so Ctrl and Alt held together also give 0.
  if (m & Qt::AltModifier) return 0;
  if (m & Qt::ControlModifier) {
    // Ctrl+C gives 3, Ctrl+V 22 and Ctrl+X 24, the codes TableHandler::KeyPress tests for its
    // block operations.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 1 + (k - Qt::Key_A);
    return 0;
  }
  switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  const int u = text.at(0).unicode();
  // What is left of the control characters, and Delete's 127, types nothing.
  if (u < 32 || u == 127) return 0;
  return u;
}

}  // namespace zph
