/*
 * Paints the job into an image the widget keeps, and turns mouse gestures into a zoom rectangle
 * and signals. Draw clears the image, picks the area, fits scale_ to it and paints through that
 * scale; paintEvent then only copies the image to the screen. The mouse handlers convert pixels
 * with the same scale_, so their map coordinates are those of the last Draw that had an area to
 * show. A zoom gesture changes zoomed_ and zoom_ and emits redrawWanted, and the new view appears
 * once Draw is called again.
 */
#include "editor/map/map_picture.h"

#include <QMouseEvent>
#include <QPainter>


#include "editor/job/job_model.h"
#include "editor/map/map_overlay.h"

namespace zph {

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Qt then skips erasing the background before paintEvent, which is sound because the image is
  // made as large as the widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Clear();
}

void MapPicture::Clear() {
  // At least 1 by 1, since a null image cannot be painted on and its zero size would be a divisor
  // in ToUser.
  image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  image_.fill(kBackground);
  update();
}

QPointF MapPicture::ToUser(QPointF p) const {
  return {scale_.UserX(p.x(), image_.width()), scale_.UserY(p.y(), image_.height())};
}

QPointF MapPicture::ToPixel(QPointF u) const {
  return {scale_.PixelX(u.x(), image_.width()), scale_.PixelY(u.y(), image_.height())};
}

void MapPicture::Draw(const JobModel& job) {
  Clear();
  std::optional<MapExtent> area = zoomed_ ? std::optional<MapExtent>(zoom_) : JobExtent(job);
  // Results the job's receptors have moved away from are in view too.
  if (!zoomed_ && overlay_ && overlay_->file) area = WithResults(area, *overlay_);
  // With nothing in use the plain grey image stays and scale_ keeps its former value.
  if (!area) return;
  // Must come before ScaleBarOf, which reads scale_.width.
  scale_ = MapScale::Fit(*area, image_.width(), image_.height());
  QPainter p(&image_);
  const QSizeF size(image_.width(), image_.height());
  // Labels keep off the scale bar, drawn last over the corner.
  const std::optional<ScaleBar> bar = ScaleBarOf(QFontMetrics(p.font()), LengthUnitText(job.SCALE));
  DrawMapContent(p, scale_, size, job, overlay_ ? &*overlay_ : nullptr, bar ? bar->area : QRectF());
  if (bar) DrawScaleBar(p, *bar);
  p.end();
  update();
}

// A bar of a round length in the lower right corner, its length written
// above it in plain numbers and the job's unit.
std::optional<MapPicture::ScaleBar> MapPicture::ScaleBarOf(const QFontMetrics& fm, const QString& unit) const {
  const double length = ScaleBarLength(scale_.width);
  // With 1000 units across 500 pixels, a length of 200 gives a bar of 100 pixels.
  const double pixels = length * image_.width() / scale_.width;
  // Written as a negation so that NaN is turned away too; the 20 keeps 10 pixels free at either
  // side.
  if (!(pixels > 0) || pixels > image_.width() - 20) return std::nullopt;
  ScaleBar bar;
  bar.end = QPointF(image_.width() - 10, image_.height() - 8);
  bar.start = bar.end - QPointF(pixels, 0);
  bar.text = unit.isEmpty() ? QString::number(length) : QStringLiteral("%1 %2").arg(length).arg(unit);
  const double textWidth = fm.horizontalAdvance(bar.text);
  // The text's lowest point is 6 pixels above the bar, clear of the end ticks, which rise 4.
  bar.textAt = QPointF(bar.end.x() - textWidth, bar.end.y() - 6 - fm.descent());
  bar.area = QRectF(QPointF(std::min(bar.start.x(), bar.textAt.x()), bar.textAt.y() - fm.ascent()),
                    QPointF(bar.end.x() + 1, bar.end.y() + 1));
  return bar;
}

void MapPicture::DrawScaleBar(QPainter& p, const ScaleBar& bar) {
  p.save();
  p.setPen(QPen(QColor(kReceptorColour), 2));
  p.drawLine(bar.start, bar.end);
  for (const QPointF& at : {bar.start, bar.end}) p.drawLine(at + QPointF(0, -4), at + QPointF(0, 0));
  p.drawText(bar.textAt, bar.text);
  p.restore();
}

void MapPicture::InvertRectangle(QPointF a, QPointF b) {
  QPainter p(&image_);
  // XOR with white flips the colour bits, so the same rectangle drawn twice restores what was
  // under it.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(Qt::white, 2, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(ToPixel(a), ToPixel(b)).normalized());
  p.end();
  update();
}

void MapPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void MapPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Clear wipes the rubber rectangle with the rest; were the flag left set, the next move would
  // draw a stray one while trying to erase it.
  rubberDrawn_ = false;
  Clear();
  emit redrawWanted();
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
  dragStart_ = ToUser(event->position());
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = ToUser(event->position());
  if (event->buttons() & Qt::LeftButton) {
    if (rubberDrawn_) InvertRectangle(dragStart_, dragCorner_);
    InvertRectangle(dragStart_, at);
    dragCorner_ = at;
    rubberDrawn_ = true;
  } else {
    emit pointerMoved(at.x(), at.y());
  }
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = ToUser(event->position());
  if (event->button() == Qt::LeftButton && !rubberDrawn_) emit clicked(at.x(), at.y());
  if (event->button() == Qt::LeftButton && rubberDrawn_) {
    // Erases at dragCorner_, where the rectangle was last drawn; the release point may differ.
    InvertRectangle(dragStart_, dragCorner_);
    zoom_ = MapExtent::Between(dragStart_.x(), dragStart_.y(), at.x(), at.y());
    zoomed_ = true;
  } else if (event->button() == Qt::RightButton) {
    zoomed_ = false;
  }
  dragStart_ = dragCorner_ = QPointF();
  rubberDrawn_ = false;
  // Sent after any button's release, a plain click included, and only once the zoom state is set,
  // so a receiver may call Draw directly.
  emit redrawWanted();
}

}  // namespace zph
