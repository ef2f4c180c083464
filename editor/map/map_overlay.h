// The results drawn over the link/receptor map: each receptor's square in
// the colour of its value in the chosen report, a red ring where it is above
// the limit value, optional value labels, an arrow from the worst wind
// bearing for a worst-case search, the links drawn wider by their share at
// the selected receptor (or coloured by it), and, over a receptor grid,
// filled bands and contour lines at the legend's edges. Results that no
// longer match the job are stamped "Out of date". Also the legend, and the
// whole sheet the map is exported and printed on: title, map, legend and a
// scale bar.
#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

#include "editor/map/map_scale.h"
#include "editor/results/colour_scale.h"

class QPainter;

namespace zph {

class JobModel;
class LabelSpace;
struct ResultsFile;
struct ResultsReport;

enum class ShareStyle { Width, Colour };

struct MapOverlay {
  const ResultsFile* file = nullptr;
  int report = 0;  // into file->reports
  ColourScale scale;
  std::optional<double> limit;
  bool labels = false;
  bool contours = true;
  bool outOfDate = false;
  int selectedReceptor = 0;  // input index; 0 for none
  std::vector<float> selectedShares;  // its link shares in this report
  // The results' lengths in the unit the map shows: 1, or the ratio of the
  // two units when the job's unit changed after the run.
  double lengthFactor = 1;
  ShareStyle shareStyle = ShareStyle::Width;

  const ResultsReport& Report() const;
};

inline const QColor kLimitRingColour(255, 0, 0);
inline constexpr double kReceptorHalfSide = 5;  // pixels
inline constexpr double kArrowLength = 28;      // pixels

// The legend's scale for a report: its lowest to highest value.
ColourScale ScaleOfReport(const ResultsReport& report);

// From the wind's bearing (degrees clockwise from north, where it blows
// from) towards the receptor, `length` long, in map units (Y up): p1 lies
// upwind, p2 at the receptor.
QLineF BearingArrow(QPointF receptor, double bearing, double length);

// The pen width of a link with `share` where the largest share is `largest`:
// 1 for none, up to 9 for the largest.
double ShareWidth(float share, float largest);

// The links of `job` as the map shows them, into a picture of `size` pixels
// with scale `scale`.
void DrawJobLinks(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job);
// The receptors of `job`, each with its number. Markers and numbers that
// would cover what `space` holds are left out (label_placement.h); returns
// how many receptors were drawn.
int DrawJobReceptors(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job, LabelSpace& space);

// Receptors are drawn highest value first, so where they crowd the map keeps
// its highest values; each one's number, and its value when labels are on,
// takes a free place in `space`. Positions are the results' own, in the unit
// the map shows (overlay.lengthFactor).
void DrawResultsOverlay(QPainter& p, const MapScale& scale, QSizeF size, const MapOverlay& overlay,
                        LabelSpace& space);

// The job, and the results when given, as the map shows them: links, the
// results, then the job's receptors where no result is drawn (one added or
// moved since the run). Labels stay inside `size` and off `keepClear`
// (where the scale bar goes), when given.
void DrawMapContent(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job, const MapOverlay* overlay,
                    const QRectF& keepClear = QRectF());

// A vertical legend: one box per band, low at the bottom, edge values beside
// them, the unit on top and the limit marked where it falls.
void DrawLegend(QPainter& p, const QRectF& area, const ColourScale& scale, const QString& unit,
                std::optional<double> limit);

// `area` grown to hold the overlay's receptors where it draws them.
std::optional<MapExtent> WithResults(std::optional<MapExtent> area, const MapOverlay& overlay);

// The page the map is exported and printed on.
void DrawMapSheet(QPainter& p, const QRectF& page, const JobModel& job, const MapOverlay* overlay,
                  const QString& title, const QString& lengthUnit);

// A round length (1, 2 or 5 times a power of ten) near a quarter of `span`.
double ScaleBarLength(double span);

}  // namespace zph
