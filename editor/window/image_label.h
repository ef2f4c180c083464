// The picture on the Job Parameters page: a label showing a small drawing
// that reports a left click (the About window opens on it).
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace zph {

class ImageLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      emit clicked();
  }
};

}  // namespace zph
