/*
 * Turns a PlotData into a QChart, for the widget or for any painter. BuildChart passes the data
 * through ForDrawing, then sends category plots to AddBars and the rest to AddCurves, so the
 * screen and Render share one drawing path. AddCurves collects the finite values of the series and
 * the rules it draws, and sets the Y range from them once they are in. PlotView keeps a copy of
 * the plot last shown and replaces its chart whole on each Show.
 */
#include "editor/platform/qt_charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zph {
namespace {

constexpr double kMsPerHour = 3600.0 * 1000.0;
const QColor kRuleColour(200, 0, 0);
// The marked points, in turn.
const QColor kMarkColours[] = {QColor(0, 90, 200), QColor(230, 120, 0), QColor(120, 0, 160)};

// Both helpers count milliseconds from 1970 in UTC, so daylight saving never shifts a label. The
// cast drops any fraction of a millisecond.
QDateTime AtMs(double ms) { return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(qint64(ms)); }
double MsOf(const QDateTime& t) {
  return double(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(t));
}

// Labels of a time axis for the span [lo, hi]: months, days or hours, about
// four to twelve of them, each at the time it names.
void LabelTimes(QCategoryAxis* axis, double lo, double hi) {
  // Old labels go first: QCategoryAxis ignores a label it already holds, or an end value not above
  // the last one.
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  const double hours = (hi - lo) / kMsPerHour;
  QDateTime t = AtMs(lo);
  QString format;
  int stepHours = 0, stepMonths = 0, stepDays = 0;
  if (hours > 24 * 90) {
    stepMonths = hours > 24 * 400 ? 3 : 1;
    t = QDateTime(QDate(t.date().year(), t.date().month(), 1), QTime(0, 0), Qt::UTC);
    format = QStringLiteral("MMM yyyy");
  } else if (hours > 24 * 4) {
    stepDays = hours > 24 * 30 ? 7 : 1;
    t = QDateTime(t.date(), QTime(0, 0), Qt::UTC);
    format = QStringLiteral("yyyy-MM-dd");
  } else {
    stepHours = hours > 24 ? 6 : hours > 8 ? 2 : 1;
    // Rounding down gives whole hours but may start before lo. For 10:20 to 15:20 the step is 1
    // hour and t starts at 10:00, which the loop skips, leaving labels 11:00 to 15:00.
    t = QDateTime(t.date(), QTime(t.time().hour(), 0), Qt::UTC);
    format = QStringLiteral("MM-dd hh:00");
  }
  // The cap bounds the work on a huge span: at three months a step, 200 steps cover 50 years, and
  // later times get no label.
  for (int n = 0; n < 200; ++n) {
    const double at = MsOf(t);
    if (at > hi) break;
    if (at >= lo) axis->append(t.toString(format), at);
    t = stepMonths ? t.addMonths(stepMonths) : stepDays ? t.addDays(stepDays) : t.addSecs(3600LL * stepHours);
  }
}

std::pair<double, double> Span(const std::vector<double>& values) {
  double lo = INFINITY, hi = -INFINITY;
  for (double v : values)
    if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  // With no finite value lo stays above hi, and 0 to 1 stands in. A single value is widened below,
  // 5 to 4.5..5.5, so that an axis never has zero width.
  if (!(lo <= hi)) return {0, 1};
  if (lo == hi) return {lo - 0.5, hi + 0.5};
  return {lo, hi};
}

void AddBars(QChart* chart, const PlotData& plot) {
  auto* series = new QHorizontalBarSeries;
  QStringList categories;
  // Qt draws the first category at the bottom: reversed, the first is on top.
  for (qsizetype k = plot.xText.size() - 1; k >= 0; --k) categories << plot.xText[k];
  double top = 0;
  for (const PlotSeries& s : plot.series) {
    auto* set = new QBarSet(s.name);
    // Values run backwards to match the reversed categories. A non-finite value becomes 0 rather
    // than being dropped, since a bar's place in the set decides its category.
    for (auto k = s.y.rbegin(); k != s.y.rend(); ++k) {
      *set << (std::isfinite(*k) ? *k : 0.0);
      if (std::isfinite(*k)) top = std::max(top, *k);
    }
    series->append(set);
  }
  chart->addSeries(series);
  auto* names = new QBarCategoryAxis;
  names->append(categories);
  chart->addAxis(names, Qt::AlignLeft);
  series->attachAxis(names);
  auto* values = new QValueAxis;
  values->setTitleText(plot.yTitle);
  // Bars start at zero with 5% to spare: a top of 200 gives 0 to 210 before the rounding. With no
  // positive value the range is 0 to 1.
  values->setRange(0, top > 0 ? top * 1.05 : 1);
  values->applyNiceNumbers();
  chart->addAxis(values, Qt::AlignBottom);
  series->attachAxis(values);
  chart->legend()->hide();
}

void AddCurves(QChart* chart, const PlotData& plot) {
  QAbstractAxis* xAxis = nullptr;
  const auto [xlo, xhi] = Span(plot.x);
  if (plot.xAxis == PlotAxis::Time) {
    auto* times = new QCategoryAxis;
    times->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    times->setRange(xlo, xhi);
    LabelTimes(times, xlo, xhi);
    // A zoom changes the range, so the labels are worked out again for the part in view. Either
    // end may move alone, hence both signals. With the axis as context, the connections end with
    // it.
    QObject::connect(times, &QCategoryAxis::minChanged, times, [times] { LabelTimes(times, times->min(), times->max()); });
    QObject::connect(times, &QCategoryAxis::maxChanged, times, [times] { LabelTimes(times, times->min(), times->max()); });
    xAxis = times;
  } else {
    auto* numbers = new QValueAxis;
    numbers->setRange(xlo, xhi);
    const bool whole = std::all_of(plot.x.begin(), plot.x.end(), [](double v) { return v == std::floor(v); });
    if (whole) numbers->setLabelFormat(QStringLiteral("%.0f"));
    xAxis = numbers;
  }
  xAxis->setTitleText(plot.xTitle);
  chart->addAxis(xAxis, Qt::AlignBottom);
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(plot.yTitle);
  chart->addAxis(yAxis, Qt::AlignLeft);

  std::vector<double> ys;
  // The order matters: a series can be attached to an axis only once both belong to the chart.
  const auto attach = [&](QXYSeries* s) {
    chart->addSeries(s);
    s->attachAxis(xAxis);
    s->attachAxis(yAxis);
  };
  for (const PlotSeries& s : plot.series) {
    QXYSeries* series = s.style == PlotStyle::Points ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
    series->setName(s.name);
    if (auto* scatter = qobject_cast<QScatterSeries*>(series)) scatter->setMarkerSize(5);
    QList<QPointF> points;
    for (std::size_t k = 0; k < plot.x.size() && k < s.y.size(); ++k) {
      // A missing value leaves no break: the line joins the points on either side of it.
      if (!std::isfinite(s.y[k])) continue;
      points << QPointF(plot.x[k], s.y[k]);
      ys.push_back(s.y[k]);
    }
    series->replace(points);
    attach(series);
  }
  // Taken before any rule joins ys, so one rule cannot raise the limit for the next. With values
  // from 10 to 40, a rule at 80 is drawn and one at 81 is skipped.
  const double dataHigh = Span(ys).second;
  for (const PlotRule& rule : plot.rules) {
    // A limit far above the values would flatten them: it is left off the
    // scale (the plot's note names it).
    if (rule.y > 2 * dataHigh && dataHigh > 0) continue;
    auto* line = new QLineSeries;
    line->setName(rule.label);
    line->setPen(QPen(kRuleColour, 1.5, Qt::DashLine));
    line->append(xlo, rule.y);
    line->append(xhi, rule.y);
    ys.push_back(rule.y);
    attach(line);
  }
  for (std::size_t k = 0; k < plot.marks.size(); ++k) {
    const PlotMark& mark = plot.marks[k];
    auto* point = new QScatterSeries;
    point->setName(mark.label);
    point->setColor(kMarkColours[k % std::size(kMarkColours)]);
    point->setMarkerSize(10);
    point->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    point->append(mark.x, mark.y);  // named in the legend: labels at the point would crowd the highest values
    attach(point);
  }
  auto [ylo, yhi] = Span(ys);
  // Zero stays in view, with 5% of the height added on top: values 20 to 100 give 0 to 105, and
  // -10 to 90 give -10 to 95, before the rounding.
  yAxis->setRange(std::min(0.0, ylo), yhi + (yhi - std::min(0.0, ylo)) * 0.05);
  yAxis->applyNiceNumbers();
  chart->legend()->setVisible(plot.series.size() + plot.rules.size() + plot.marks.size() > 1);
  chart->legend()->setAlignment(Qt::AlignBottom);
}

}  // namespace

QChart* BuildChart(const PlotData& plot) {
  const PlotData drawn = ForDrawing(plot);
  auto* chart = new QChart;
  chart->setTitle(drawn.title);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setMargins(QMargins(6, 2, 6, 2));
  QFont small = chart->legend()->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  chart->legend()->setFont(small);
  // An empty plot still gives a chart, with its title but no axes, so callers need no null check.
  if (drawn.Empty()) return chart;
  if (drawn.xAxis == PlotAxis::Category) AddBars(chart, drawn);
  else AddCurves(chart, drawn);
  return chart;
}

PlotView::PlotView(QWidget* parent) : QWidget(parent), view_(new QChartView(this)), note_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_, 1);
  layout->addWidget(note_);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setRubberBand(QChartView::HorizontalRubberBand);
  note_->setWordWrap(true);
  Show(PlotData());
}

QChart* PlotView::chart() const { return view_->chart(); }

void PlotView::Show(const PlotData& plot) {
  plot_ = plot;
  // setChart hands the previous chart back to the caller, so it is deleted here, after the swap. A
  // pointer got from chart() is therefore dead after the next Show.
  QChart* old = view_->chart();
  view_->setChart(BuildChart(plot));
  delete old;
  // Bars have nothing to zoom along.
  view_->setRubberBand(plot.xAxis == PlotAxis::Category ? QChartView::NoRubberBand : QChartView::HorizontalRubberBand);
  note_->setText(plot.note);
  note_->setVisible(!plot.note.isEmpty());
}

void PlotView::ResetZoom() { chart()->zoomReset(); }

void PlotView::Render(const PlotData& plot, QPainter& painter, QSize size) {
  QGraphicsScene scene;
  QChart* chart = BuildChart(plot);
  scene.addItem(chart);  // the scene owns it
  chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
  if (!plot.note.isEmpty()) {
    // The deeper bottom margin keeps a strip free for the note: at a height of 400 the strip
    // starts at 370 and the note at 376.
    chart->setMargins(QMargins(10, 10, 10, 30));
    auto* note = scene.addSimpleText(plot.note);
    note->setPos(12, size.height() - 24);
  }
  scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
  scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
}

QImage PlotView::Image(const PlotData& plot, QSize size) {
  // A new QImage holds undefined pixels; Render's white fill covers them all.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  Render(plot, painter, size);
  painter.end();
  return image;
}

}  // namespace zph
