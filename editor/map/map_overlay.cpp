/*
 * Draws the map's picture: the job's links and receptors, with a run's contours, link shares and
 * coloured receptors between them, and the legend and printed sheet around it. DrawMapContent sets
 * the order and passes one LabelSpace through the steps, so what is drawn first keeps its place
 * and later markers and labels give way. Pixels turns map lengths into picture positions for the
 * drawing steps. DrawMapSheet fits a scale to the job and the results, then calls DrawMapContent
 * in a clipped square of the page.
 */
#include "editor/map/map_overlay.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "editor/job/job_model.h"
#include "editor/map/label_placement.h"
#include "editor/map/link_features.h"
#include "editor/map/map_picture.h"
#include "editor/results/contours.h"
#include "editor/results/receptor_grid.h"
#include "editor/results/run_results.h"

namespace zph {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Map lengths to pixels; `factor` turns the lengths given into the unit the
// map shows.
struct Pixels {
  // Held by reference, so a Pixels must not outlive the scale it was made from.
  const MapScale& scale;
  QSizeF size;
  double factor = 1;
  QPointF operator()(double x, double y) const {
    return {scale.PixelX(x * factor, size.width()), scale.PixelY(y * factor, size.height())};
  }
  // Pixels for one unit of the lengths given, measured across: with factor 1000 and a 500 pixel
  // picture showing 2000 map units, 1000 * 500 / 2000 = 250.
  double PerUnit() const { return factor * size.width() / scale.width; }
};

// Fills the bands between neighbouring edges of the colour scale, then draws the lines over them.
// Points and values are gathered in the same order, which ties each value to its place in the
// grid. Receptors that form no grid give no contours.
void DrawContours(QPainter& p, const Pixels& at, const MapOverlay& o) {
  const ResultsReport& report = o.Report();
  std::vector<QPointF> points;
  std::vector<double> values;
  for (const ResultsReceptor& r : report.receptors) {
    if (!std::isfinite(r.concentration)) return;  // a hole in the field: no contours
    points.emplace_back(r.x, r.y);
    values.push_back(r.concentration);
  }
  const std::optional<ReceptorGrid> grid = FindReceptorGrid(points);
  if (!grid) return;
  const ContourField field(*grid, values);
  const std::vector<double> edges = o.scale.Edges();
  p.save();
  p.setPen(Qt::NoPen);
  for (int b = 0; b + 1 < static_cast<int>(edges.size()); ++b) {
    QColor colour = o.scale.BandColour(b);
    // Partly transparent, because the job's links are already drawn underneath and must still
    // show.
    colour.setAlpha(110);
    QPainterPath path;
    // The pieces of a band are filled together as one path. With the odd-even rule an overlap of
    // two pieces would become a hole, and filling them one by one would darken the overlap.
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& piece : field.Band(edges[b], edges[b + 1])) {
      QPolygonF px;
      for (const QPointF& q : piece) px << at(q.x(), q.y());
      path.addPolygon(px);
      path.closeSubpath();
    }
    p.fillPath(path, colour);
  }
  p.setPen(QPen(QColor(40, 40, 40), 1));
  // Lines run along the inner edges only, so five edges give lines at 1, 2 and 3. Written as k + 1
  // < size because size - 1 would wrap round for an empty list.
  for (std::size_t k = 1; k + 1 < edges.size(); ++k)
    for (const QLineF& l : field.Lines(edges[k])) p.drawLine(at(l.x1(), l.y1()), at(l.x2(), l.y2()));
  p.restore();
}

// Redraws the links of the results file by their share, matched by position: share l belongs to
// link l, and the loop stops at the shorter list. A share that is not finite counts as 0 and has
// no part in the largest.
void DrawShares(QPainter& p, const Pixels& at, const MapOverlay& o) {
  const std::vector<float>& all = o.selectedShares;
  if (all.empty()) return;
  float largest = 0;
  for (float s : all)
    if (std::isfinite(s)) largest = std::max(largest, s);
  const ColourScale shares = ColourScale::For(0, largest);
  for (std::size_t l = 0; l < all.size() && l < o.file->links.size(); ++l) {
    const ResultsLink& link = o.file->links[l];
    const float share = std::isfinite(all[l]) ? all[l] : 0.0f;
    QPen pen(QColor(MapPicture::kLinkColour), 3, Qt::SolidLine, Qt::RoundCap);
    // One property carries the share and the other stays fixed: either the width varies in the
    // usual link colour, or the colour varies at 3 pixels.
    if (o.shareStyle == ShareStyle::Width)
      pen.setWidthF(ShareWidth(share, largest));
    else
      pen.setColor(shares.ColourOf(share));
    p.setPen(pen);
    p.drawLine(at(link.x1, link.y1), at(link.x2, link.y2));
  }
}

// Takes a line in pixels and puts the head at its second point. Each wing is 8 pixels long and
// runs back from the tip, 0.45 radians (about 26 degrees) to either side of the shaft.
void DrawArrow(QPainter& p, const QLineF& line) {
  p.drawLine(line);
  const double angle = std::atan2(line.dy(), line.dx());
  for (double side : {-0.45, 0.45}) {
    const QPointF wing = line.p2() - QPointF(std::cos(angle + side), std::sin(angle + side)) * 8.0;
    p.drawLine(line.p2(), wing);
  }
}

// Works in passes over the receptors: sort, keep markers, arrows, squares, labels. Markers are
// kept in sorted order, so where receptors crowd, the selected one and then the highest values
// survive. Arrows come before the squares so that no arrow crosses a square, and labels come last,
// when every kept square is already taken.
void DrawReceptors(QPainter& p, const Pixels& at, const MapOverlay& o, LabelSpace& space) {
  const ResultsReport& report = o.Report();
  const QFontMetrics fm(p.font());
  std::vector<const ResultsReceptor*> order;
  order.reserve(report.receptors.size());
  for (const ResultsReceptor& r : report.receptors) order.push_back(&r);
  // The highest first (no value last); the selected receptor before all.
  std::stable_sort(order.begin(), order.end(), [&o](const ResultsReceptor* a, const ResultsReceptor* b) {
    if ((a->index == o.selectedReceptor) != (b->index == o.selectedReceptor)) return a->index == o.selectedReceptor;
    // Finiteness is settled before the values are compared: a NaN in the comparison would break
    // the consistent order that the sort needs. Two receptors without a value count as equal and
    // stay in report order.
    const bool ka = std::isfinite(a->concentration), kb = std::isfinite(b->concentration);
    if (ka != kb) return ka;
    return ka && a->concentration > b->concentration;
  });
  std::vector<const ResultsReceptor*> kept;
  for (const ResultsReceptor* r : order) {
    const QPointF c = at(r->x, r->y);
    const QRectF square(c - QPointF(kReceptorHalfSide, kReceptorHalfSide),
                        QSizeF(2 * kReceptorHalfSide, 2 * kReceptorHalfSide));
    if (space.KeepMarker(square, r->index)) kept.push_back(r);
  }
  for (const ResultsReceptor* r : kept) {
    const QPointF c = at(r->x, r->y);
    if (report.WorstCase() && r->bearing && std::isfinite(*r->bearing)) {
      // BearingArrow works in map lengths, so the length in pixels is divided by the pixels per
      // unit; at 0.25 pixels a unit the arrow is 4 * kArrowLength units long. Both ends then go
      // through `at`, which also sees to the direction of y.
      const QLineF arrow = BearingArrow(QPointF(r->x, r->y), *r->bearing, kArrowLength / at.PerUnit());
      p.setPen(QPen(QColor(255, 255, 255), 1.5));
      DrawArrow(p, QLineF(at(arrow.x1(), arrow.y1()), at(arrow.x2(), arrow.y2())));
    }
  }
  for (const ResultsReceptor* r : kept) {
    const QPointF c = at(r->x, r->y);
    const QRectF square(c - QPointF(kReceptorHalfSide, kReceptorHalfSide),
                        QSizeF(2 * kReceptorHalfSide, 2 * kReceptorHalfSide));
    const bool known = std::isfinite(r->concentration);
    p.fillRect(square, known ? o.scale.ColourOf(r->concentration) : QColor(Qt::lightGray));
    p.setPen(QPen(r->index == o.selectedReceptor ? QColor(Qt::white) : QColor(Qt::black), 1));
    p.drawRect(square);
    // The limit is rounded to float like the value. The float nearest 0.1 is slightly more than
    // the double 0.1, so without the cast a float value equal to that limit would get a ring.
    if (known && o.limit && r->concentration > static_cast<float>(*o.limit)) {
      p.setPen(QPen(kLimitRingColour, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(c, kReceptorHalfSide + 4, kReceptorHalfSide + 4);
    }
  }
  p.setPen(Qt::white);
  // The number where the map without results writes it (two marker sizes
  // right of and above the receptor), the value right under it.
  const double d = at.scale.marker * at.size.width() / at.scale.width;
  for (const ResultsReceptor* r : kept) {
    const QPointF c = at(r->x, r->y);
    const QRectF square(c - QPointF(kReceptorHalfSide, kReceptorHalfSide),
                        QSizeF(2 * kReceptorHalfSide, 2 * kReceptorHalfSide));
    const QString number = QString::number(r->index);
    // Zoomed far out, 2 * d shrinks below the square's fixed size; the other bound keeps the
    // number 2 pixels clear of its edge.
    const QPointF numberAt = c + QPointF(std::max(2 * d, kReceptorHalfSide + 2), -2 * d);
    // The place is a top-left corner, while drawText wants the baseline, hence the added ascent.
    if (const std::optional<QRectF> place =
            space.Place({square, numberAt, QSizeF(fm.horizontalAdvance(number), fm.height())}, r->index))
      p.drawText(place->topLeft() + QPointF(0, fm.ascent()), number);
    if (!o.labels) continue;
    const QString value = std::isfinite(r->concentration) ? QString::number(r->concentration, 'g', 4) : QStringLiteral("-");
    // Placed on its own, so the value may land on another side of the square than the number, or
    // be left out while the number stands.
    if (const std::optional<QRectF> place = space.Place(
            {square, numberAt + QPointF(0, fm.height()), QSizeF(fm.horizontalAdvance(value), fm.height())}, r->index))
      p.drawText(place->topLeft() + QPointF(0, fm.ascent()), value);
  }
}

}  // namespace

// Needs `file` set and `report` within its list; nothing is checked here, so test both before the
// call, as DrawResultsOverlay does.
const ResultsReport& MapOverlay::Report() const { return file->reports[static_cast<std::size_t>(report)]; }

ColourScale ScaleOfReport(const ResultsReport& report) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const ResultsReceptor& r : report.receptors) {
    if (!std::isfinite(r.concentration)) continue;
    low = std::min(low, static_cast<double>(r.concentration));
    high = std::max(high, static_cast<double>(r.concentration));
  }
  // Low is still above high when no receptor has a finite value, and infinities must not reach the
  // scale.
  if (low > high) return ColourScale::For(0, 0);
  return ColourScale::For(low, high);
}

// The bearing is in degrees clockwise from +y, and the arrow points at the receptor from that
// side: bearing 90 and length 10 at (0, 0) give a line from (10, 0) to (0, 0).
QLineF BearingArrow(QPointF receptor, double bearing, double length) {
  const double rad = bearing * kPi / 180.0;
  return QLineF(receptor + QPointF(std::sin(rad), std::cos(rad)) * length, receptor);
}

// From 1 pixel for no share to 9 for the largest: share 0.5 of a largest 2 gives 1 + 8 * 0.25 = 3.
// The conditions are written negated so that a NaN also ends up at 1.
double ShareWidth(float share, float largest) {
  if (!(largest > 0) || !(share > 0)) return 1;
  return 1 + 8 * std::min(1.0f, share / largest);
}

void DrawJobLinks(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job) {
  const Pixels at{scale, size};
  for (int l = 1; l <= job.LinkSlots(); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!link.InUse) continue;
    const QPointF a = at(link.XL1, link.YL1);
    const QPointF b = at(link.XL2, link.YL2);
    // With a round cap a point is drawn as a dot as wide as the pen, which marks the link's ends.
    p.setPen(QPen(QColor(MapPicture::kLinkColour), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(a);
    p.drawPoint(b);
    p.setPen(QPen(QColor(MapPicture::kLinkColour), 1));
    p.drawLine(a, b);
  }
  DrawLinkFeatures(p, scale, size, job);  // walls, stop lines and queues
}

// Returns how many markers were drawn, not how many numbers found a place. The squares are sized
// in map units, unlike those of the results, so they grow with the zoom.
int DrawJobReceptors(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job, LabelSpace& space) {
  const Pixels at{scale, size};
  const double d = scale.marker;
  const double k = scale.K();
  p.setPen(QPen(QColor(MapPicture::kReceptorColour), 1));
  const QFontMetrics fm(p.font());
  std::vector<LabelRequest> labels;
  std::vector<int> numbers;
  for (int r = 1; r <= job.ReceptorSlots(); ++r) {
    const ReceptorRecord& rec = job.Receptor(r);
    if (!rec.InUse) continue;
    const QPointF c1 = at(rec.XR - d, rec.YR - k * d);
    const QPointF c2 = at(rec.XR + d, rec.YR + k * d);
    // The two corners can come out with y reversed in pixels, which makes the height negative;
    // normalized() puts that right before the overlap tests and the fill.
    const QRectF square = QRectF(c1, c2).normalized();
    // Markers and labels of the results are in `space` already when an overlay was drawn, so a job
    // receptor that falls on one gets neither square nor number.
    if (!space.KeepMarker(square, r)) continue;
    p.fillRect(square, QColor(MapPicture::kReceptorColour));
    // The number sits to the upper right of the square, unless another
    // number is there already.
    const QPointF number = at(rec.XR + 2 * d, rec.YR + k * d + 3 * std::fabs(k) * d);
    const QString text = QString::number(r);
    labels.push_back({square, number, QSizeF(fm.horizontalAdvance(text), fm.height())});
    numbers.push_back(r);
  }
  // A second loop, so that every marker is taken before the first number looks for a place.
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (const std::optional<QRectF> place = space.Place(labels[i], numbers[i]))
      p.drawText(place->topLeft() + QPointF(0, fm.ascent()), QString::number(numbers[i]));
  return static_cast<int>(numbers.size());
}

// Draws nothing when there is no file or the chosen report is out of range. Contours go lowest,
// then shares, then receptors, and the stamp over them all.
void DrawResultsOverlay(QPainter& p, const MapScale& scale, QSizeF size, const MapOverlay& o, LabelSpace& space) {
  if (!o.file || o.report < 0 || o.report >= static_cast<int>(o.file->reports.size())) return;
  const Pixels at{scale, size, o.lengthFactor};
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (o.contours) DrawContours(p, at, o);
  DrawShares(p, at, o);
  // The stamp of results out of date, across the top and wrapped to the
  // map's width; the labels keep clear of it.
  const QString stamp = QStringLiteral("Out of date: the job was changed after this run");
  QFont stampFont = p.font();
  stampFont.setBold(true);
  stampFont.setPointSizeF(stampFont.pointSizeF() * 1.4);
  const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
  const QRectF stampArea(QPointF(4, 4), QSizeF(std::max(size.width() - 8, 1.0), size.height()));
  const QRectF stampRect = QFontMetricsF(stampFont).boundingRect(stampArea, flags, stamp);
  // Must come before DrawReceptors, which places the labels. The stamp itself is drawn after it,
  // so that markers, which ignore reserved places, do not cover it.
  if (o.outOfDate) space.Reserve(stampRect);
  DrawReceptors(p, at, o, space);
  if (o.outOfDate) {
    p.setFont(stampFont);
    p.setPen(QColor(255, 80, 80));
    p.drawText(stampArea, flags, stamp);
  }
  p.restore();
}

// Draws into a picture whose top-left corner is (0, 0). The results come before the job's
// receptors because both share `space`: a result's marker and labels win over a job receptor at
// the same spot. Without an overlay the job alone is drawn.
void DrawMapContent(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job, const MapOverlay* overlay,
                    const QRectF& keepClear) {
  LabelSpace space;
  space.Bound(QRectF(QPointF(0, 0), size));
  if (!keepClear.isEmpty()) space.Reserve(keepClear);
  DrawJobLinks(p, scale, size, job);
  if (overlay && overlay->file) DrawResultsOverlay(p, scale, size, *overlay, space);
  DrawJobReceptors(p, scale, size, job, space);
}

void DrawLegend(QPainter& p, const QRectF& area, const ColourScale& scale, const QString& unit,
                std::optional<double> limit) {
  p.save();
  const QFontMetrics fm(p.font());
  const double head = fm.height() + 4;
  // The bar gives up half a text line at the top and at the bottom, so that the texts centred on
  // its end edges stay within the area.
  const QRectF bar(area.left(), area.top() + head + fm.height() / 2.0, std::min(24.0, area.width() / 3),
                   area.height() - head - fm.height());
  p.setPen(Qt::black);
  p.drawText(QRectF(area.left(), area.top(), area.width(), head), Qt::AlignLeft | Qt::AlignVCenter, unit);
  const int bands = scale.Bands();
  const double h = bar.height() / bands;
  const std::vector<double> edges = scale.Edges();
  for (int b = 0; b < bands; ++b) {
    // Bands stack upwards from the bottom: in a bar 200 high with 4 bands, each is 50 high, band 0
    // fills the lowest 50 and band 3 the highest.
    const QRectF box(bar.left(), bar.bottom() - (b + 1) * h, bar.width(), h);
    p.fillRect(box, scale.BandColour(b));
    p.drawRect(box);
  }
  // One more edge than bands, so Edges() has to hold Bands() + 1 values.
  for (int e = 0; e <= bands; ++e) {
    const double y = bar.bottom() - e * h;
    p.drawText(QPointF(bar.right() + 6, y + fm.ascent() / 2.0 - 1), scale.EdgeText(edges[e]));
  }
  // A limit outside the colours' range has no place on the bar and gets no line.
  if (limit && *limit >= scale.Low() && *limit <= scale.High()) {
    const double y = bar.bottom() - scale.Position(*limit) * bar.height();
    p.setPen(QPen(kLimitRingColour, 2));
    p.drawLine(QPointF(bar.left() - 4, y), QPointF(bar.right() + 4, y));
  }
  p.restore();
}

// Widens the area to take in the report's receptors, brought to the map's unit by lengthFactor;
// those with a coordinate that is not finite are skipped. Without a usable report the area comes
// back as it was.
std::optional<MapExtent> WithResults(std::optional<MapExtent> area, const MapOverlay& o) {
  if (!o.file || o.report < 0 || o.report >= static_cast<int>(o.file->reports.size())) return area;
  for (const ResultsReceptor& r : o.Report().receptors) {
    const double x = r.x * o.lengthFactor, y = r.y * o.lengthFactor;
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    // With no area yet, the first receptor starts one of zero size at its own position.
    if (!area) area = MapExtent{x, x, y, y};
    area->xmin = std::min(area->xmin, x);
    area->xmax = std::max(area->xmax, x);
    area->ymin = std::min(area->ymin, y);
    area->ymax = std::max(area->ymax, y);
  }
  return area;
}

// The round length (1, 2, 5 or 10 times a power of ten) nearest to a quarter of the span. Span
// 1000 has target 250 and gives 200; span 3600 has target 900 and gives 1000, which is why 10 is
// tried too. On a tie the smaller stays. A span that is zero, negative or NaN gives 1.
double ScaleBarLength(double span) {
  const double target = span / 4;
  if (!(target > 0)) return 1;
  const double magnitude = std::pow(10.0, std::floor(std::log10(target)));
  double best = magnitude;
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(m * magnitude - target) < std::fabs(best - target)) best = m * magnitude;
  return best;
}

void DrawMapSheet(QPainter& p, const QRectF& page, const JobModel& job, const MapOverlay* overlay,
                  const QString& title, const QString& lengthUnit) {
  p.save();
  p.fillRect(page, Qt::white);
  QFont titleFont = p.font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  const double margin = page.width() * 0.03;
  const QFontMetrics tm(titleFont);
  const double titleHeight = tm.height() * 2.4;
  p.setFont(titleFont);
  p.setPen(Qt::black);
  p.drawText(QRectF(page.left() + margin, page.top() + margin, page.width() - 2 * margin, titleHeight),
             Qt::AlignLeft | Qt::TextWordWrap, title);
  // Back to the default font, or the map's labels and the legend would take on the title's bold
  // type.
  p.setFont(QFont());
  const double legendWidth = overlay ? page.width() * 0.18 : 0;
  // The map is square, the largest that leaves room for the title, legend and margins: on a page
  // 1000 by 1400 with an overlay, margin 30 and legend 180 allow 1000 - 90 - 180 = 730 across.
  const double side = std::min(page.width() - 3 * margin - legendWidth, page.height() - titleHeight - 5 * margin);
  const QRectF mapArea(page.left() + margin, page.top() + margin + titleHeight, side, side);
  p.fillRect(mapArea, QColor(MapPicture::kBackground));

  const std::optional<MapExtent> extent = overlay ? WithResults(JobExtent(job), *overlay) : JobExtent(job);
  if (extent) {
    const MapScale scale = MapScale::Fit(*extent, side, side);
    p.save();
    // The clip is set in page coordinates and so has to come before the translation that moves the
    // origin to the map's corner.
    p.setClipRect(mapArea);
    p.translate(mapArea.topLeft());
    DrawMapContent(p, scale, mapArea.size(), job, overlay);
    p.restore();

    // The scale bar under the map.
    const double length = ScaleBarLength(scale.width);
    // Uses the same scale as the map above: a length of 200 on a map 1000 units wide and 730
    // pixels across is drawn 146 pixels long.
    const double pixels = length * side / scale.width;
    const QPointF start(mapArea.left(), mapArea.bottom() + margin);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(start, start + QPointF(pixels, 0));
    for (double x : {0.0, pixels}) p.drawLine(start + QPointF(x, -4), start + QPointF(x, 4));
    p.drawText(start + QPointF(pixels + 8, 5), QStringLiteral("%1 %2").arg(length).arg(lengthUnit));
  }
  if (overlay && overlay->file) {
    const QRectF legend(mapArea.right() + margin, mapArea.top(), legendWidth, std::min(side, 320.0));
    DrawLegend(p, legend, overlay->scale, overlay->Report().unit, overlay->limit);
  }
  p.restore();
}

}  // namespace zph
