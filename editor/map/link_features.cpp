/*
 * Draws walls, stop lines and queues along a job's links. DrawLinkFeatures reduces a link to a
 * frame of end 1, unit direction and length, builds the shapes from it in job units and converts
 * to pixels only when drawing. LongestQueue also answers in job units, so its result can be
 * compared with the stop line's distance.
 */
#include "editor/map/link_features.h"

#include <QColor>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "editor/job/job_model.h"
#include "editor/map/map_scale.h"

namespace zph {
namespace {

constexpr double kMetresPerQueuedVehicle = 7.0;
const QColor kWallColour(150, 90, 40);
const QColor kQueueColour(220, 40, 40);

struct Frame {
  double x1, y1, ux, uy, length;  // end 1, unit direction, length
  bool ok;
};

Frame FrameOf(const LinkRecord& link) {
  const double dx = double(link.XL2) - link.XL1, dy = double(link.YL2) - link.YL1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Zero, NaN and overflowing lengths give ok false, so nothing is divided by them and the link is
  // skipped.
  if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0, 0, 0, false};
  return {link.XL1, link.YL1, dx / length, dy / length, length, true};
}

}  // namespace

double LongestQueue(const JobModel& job, int l) {
  int longest = 0;
  for (int h = 1; h <= job.RunsInUse(); ++h)
    longest = std::max<int>(longest, job.RunSlot(h).INT[l - 1].NDLA);
  // SCALE acts as metres per job unit, with 1 used when it is not positive: 10 vehicles are 70 m,
  // or about 230 units at 0.3048.
  const double unit = job.SCALE > 0 ? job.SCALE : 1.0;
  return longest * kMetresPerQueuedVehicle / unit;
}

void DrawLinkFeatures(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job) {
  auto at = [&](double x, double y) { return QPointF(scale.PixelX(x, size.width()), scale.PixelY(y, size.height())); };
  p.save();
  for (int l = 1; l <= job.LinkSlots(); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!link.InUse) continue;
    const Frame f = FrameOf(link);
    if (!f.ok) continue;
    // Right-hand normal, looking from end 1 to end 2.
    const double rx = f.uy, ry = -f.ux;
    const double x2 = f.x1 + f.ux * f.length, y2 = f.y1 + f.uy * f.length;
    p.setPen(QPen(kWallColour, 2, Qt::SolidLine, Qt::FlatCap));
    // MIXWB is negated to fall on the left of the same normal; a width of 0 draws no wall.
    for (const double offset : {double(link.MIXWA), -double(link.MIXWB)}) {
      if (offset == 0 || !std::isfinite(offset)) continue;
      p.drawLine(at(f.x1 + rx * offset, f.y1 + ry * offset), at(x2 + rx * offset, y2 + ry * offset));
    }
    if (link.TYPE != kIntersectionLink) continue;
    const double stop = std::clamp<double>(link.STPL, 0, f.length);
    const double sx = f.x1 + f.ux * stop, sy = f.y1 + f.uy * stop;
    const double half = std::max<double>(link.WL, 1) / 2;
    p.setPen(QPen(kQueueColour, 2));
    p.drawLine(at(sx + rx * half, sy + ry * half), at(sx - rx * half, sy - ry * half));
    // Capped at the stop line's distance from end 1, so the queue cannot run back past the link's
    // start.
    const double queue = std::min(LongestQueue(job, l), stop);
    if (queue > 0) {
      p.setPen(QPen(kQueueColour, 5, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(at(sx, sy), at(sx - f.ux * queue, sy - f.uy * queue));
    }
  }
  p.restore();
}

}  // namespace zph
