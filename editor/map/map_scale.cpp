/*
 * Finds the area a job covers, fits it into a picture as a scale with Y pointing up, and writes
 * coordinates and units as text. JobExtent or Between supplies the rectangle that Fit turns into a
 * MapScale.
 */
#include "editor/map/map_scale.h"

#include <algorithm>

#include "editor/job/job_model.h"

namespace zph {

MapExtent MapExtent::Between(double x1, double y1, double x2, double y2) {
  return MapExtent{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

std::optional<MapExtent> JobExtent(const JobModel& job) {
  // Limits beyond any coordinate a job can hold, so the first point sets them.
  MapExtent e{9999999.0, -9999999.0, 9999999.0, -9999999.0};
  bool any = false;
  // Widens the extent to take in one point and records that there was one.
  auto see = [&](double x, double y) {
    e.xmin = std::min(e.xmin, x);
    e.xmax = std::max(e.xmax, x);
    e.ymin = std::min(e.ymin, y);
    e.ymax = std::max(e.ymax, y);
    any = true;
  };
  for (int r = 1; r <= job.ReceptorSlots(); ++r) {
    const ReceptorRecord& rec = job.Receptor(r);
    if (rec.InUse) see(rec.XR, rec.YR);
  }
  for (int l = 1; l <= job.LinkSlots(); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!link.InUse) continue;
    see(link.XL1, link.YL1);
    see(link.XL2, link.YL2);
  }
  if (!any) return std::nullopt;
  return e;
}

MapScale MapScale::Fit(const MapExtent& area, double pictureWidth, double pictureHeight) {
  double W = area.W();
  double H = area.H();
  // Multiplied by 1.2 below, this makes the tighter axis exactly one unit long.
  if (W == 0 && H == 0) W = H = 1 / 1.2;
  if (W == 0) W = H;
  if (H == 0) H = W;
  MapScale s;
  // The axis that needs more room sets the scale and the other follows from the picture's shape. A
  // 10 by 10 area in a 200 by 100 picture takes the second branch: height -12, width 24.
  if (pictureHeight / pictureWidth > H / W) {
    s.width = 1.2 * W;
    s.height = -(s.width * pictureHeight / pictureWidth);
  } else {
    s.height = -1.2 * H;
    s.width = -s.height * pictureWidth / pictureHeight;
  }
  s.left = (area.xmin + area.xmax) / 2 - s.width / 2;
  // The height is negative, so this adds half of it: for Y from 0 to 10 and height -12, top is 11
  // and the bottom edge -1.
  s.top = (area.ymin + area.ymax) / 2 - s.height / 2;
  s.marker = 0.01 * s.width;
  return s;
}

QString CoordinateText(double x, double y, const QString& unit) {
  // QString::number writes a point whatever the desktop's locale; the C
  // library would follow the locale the toolkit sets and write a comma.
  auto plain = [&unit](double v) {
    QString text = QString::number(v, 'f', 1);
    // A value such as -0.04 rounds to "-0.0".
    if (text == QLatin1String("-0.0")) text = QStringLiteral("0.0");
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
  };
  return QStringLiteral("X = %1    Y = %2").arg(plain(x), plain(y));
}

QString LengthUnitText(float scale) {
  // Exact comparisons, made with float literals because the double 0.3048 would not equal the
  // float.
  if (scale == 1.0f) return QStringLiteral("m");
  if (scale == 0.3048f) return QStringLiteral("ft");
  return QString();
}

}  // namespace zph
