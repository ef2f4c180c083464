// A plot as plain data, drawn by the platform's chart view and copied as a
// table: one row of samples along the X axis (a position and its text for
// each), one or more series of Y values over those samples (NaN where a
// series has no value), horizontal rules (a limit value) and marked points
// (the second-highest value). Builders turn results into these; nothing
// here knows a widget.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zph {

enum class PlotAxis {
  Category,  // bars, one per sample, labelled by its text, the first at the top
  Number,    // a value axis
  Time,      // x in milliseconds from 1970-01-01 00:00, the file's local standard time
};

enum class PlotStyle { Bars, Line, Points };

struct PlotSeries {
  QString name;
  PlotStyle style = PlotStyle::Line;
  std::vector<double> y;  // one per sample
};

struct PlotRule {
  QString label;  // "Limit 35 ppm"
  double y = 0;
};

struct PlotMark {
  QString label;  // "2nd highest 12.5"
  double x = 0, y = 0;
};

struct PlotData {
  QString title;
  QString xTitle, yTitle;
  PlotAxis xAxis = PlotAxis::Number;
  std::vector<double> x;  // one per sample
  QStringList xText;      // one per sample, as the table writes it
  std::vector<PlotSeries> series;
  std::vector<PlotRule> rules;
  std::vector<PlotMark> marks;
  QString note;  // why the plot is empty, or a word beside it
  // Bars past the first `foldBarsAfter` (0: none) are drawn as one, their
  // sum, named "N " + foldedName.
  int foldBarsAfter = 0;
  QString foldedName;

  bool Empty() const { return x.empty(); }
  // Tab-separated lines: the X title and each series' name with the unit,
  // then one line per sample; an empty cell where a series has no value.
  QString Tsv() const;
};

// What a chart draws of `plot`: the bars past its fold as one.
PlotData ForDrawing(const PlotData& plot);

// A number as the table writes it: the shortest text that reads back to
// the same 32-bit value, "" for NaN.
QString PlotNumber(double value);

}  // namespace zph
