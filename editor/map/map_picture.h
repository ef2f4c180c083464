// The map picture: the plan view of the job on the Receptor Positions page. Links are
// yellow lines with thick ends, receptors white squares with their numbers,
// on grey. A left drag draws a dotted inverted rubber rectangle and zooms to
// it; a right click returns to the full view; moving the pointer without the
// left button reports its map coordinates.
//
// The picture is drawn into an image kept by the widget, so the rubber
// rectangle can be drawn in invert mode and erased by drawing it again.
// Results, when set, are drawn over the job (map_overlay.h); a left click
// without a drag reports where it fell.
// Draw() throws std::exception on failure; the window reports it.
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QPointF>
#include <QWidget>

class QPainter;

#include <optional>

#include "editor/map/map_overlay.h"
#include "editor/map/map_scale.h"

namespace zph {

class JobModel;

class MapPicture : public QWidget {
  Q_OBJECT
 public:
  explicit MapPicture(QWidget* parent = nullptr);

  void Draw(const JobModel& job);  // DrawMap
  void CancelZoom() { zoomed_ = false; }
  // What the next Draw puts over the job; nullopt for geometry only.
  void SetOverlay(std::optional<MapOverlay> overlay) { overlay_ = std::move(overlay); }
  const std::optional<MapOverlay>& Overlay() const { return overlay_; }

  bool Zoomed() const { return zoomed_; }
  const MapExtent& ZoomRectangle() const { return zoom_; }
  const MapScale& Scale() const { return scale_; }
  const QImage& Image() const { return image_; }
  QPointF ToUser(QPointF pixel) const;
  QPointF ToPixel(QPointF user) const;

  static constexpr QRgb kBackground = qRgb(128, 128, 128);
  static constexpr QRgb kLinkColour = qRgb(255, 255, 0);
  static constexpr QRgb kReceptorColour = qRgb(255, 255, 255);

 signals:
  void pointerMoved(double x, double y);  // left button not held
  void redrawWanted();                    // end of a zoom gesture
  void clicked(double x, double y);       // a left click without a drag

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Clear();
  void InvertRectangle(QPointF a, QPointF b);  // user coordinates
  struct ScaleBar {
    QPointF start, end;  // the bar
    QPointF textAt;      // the baseline of its length's text, above it
    QString text;
    QRectF area;         // all of it, kept clear of labels
  };
  std::optional<ScaleBar> ScaleBarOf(const QFontMetrics& fm, const QString& unit) const;
  static void DrawScaleBar(QPainter& p, const ScaleBar& bar);

  QImage image_;
  MapScale scale_;
  bool zoomed_ = false;
  MapExtent zoom_;
  QPointF dragStart_;
  QPointF dragCorner_;
  // Whether a rubber rectangle is on the picture now; a corner value cannot
  // say so, since any corner, X = 0 included, is a real position.
  bool rubberDrawn_ = false;
  std::optional<MapOverlay> overlay_;
};

}  // namespace zph
