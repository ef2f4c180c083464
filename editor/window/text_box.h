// A single-line text box that reports when it loses or gains the focus.
// The job fields store their value when the user leaves them, whether or not
// the text changed, so QLineEdit::editingFinished (only on a change) is not
// enough.
#pragma once

#include <QLineEdit>

namespace zph {

class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

 signals:
  void focusGained();
  void focusLost();

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    emit focusGained();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    emit focusLost();
  }
};

}  // namespace zph
