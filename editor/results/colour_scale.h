// The colours of concentrations on the map and in its legend. The range of
// the values shown is widened to round limits (steps of 1, 2, 2.5 or 5 times
// a power of ten, four to eight bands), so the legend reads in plain
// numbers; colours run from blue at the low end through cyan, green and
// yellow to red at the high end, their hue falling steadily with the value,
// so a higher value never gets a colour nearer the low end.
#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace zph {

class ColourScale {
 public:
  // The scale for values from `low` to `high` (either order). A single
  // value gets a band around it (zero gets 0 to 0.5).
  static ColourScale For(double low, double high);

  double Low() const { return low_; }
  double High() const { return high_; }
  double Step() const { return step_; }
  int Bands() const { return bands_; }
  // Band edges, Low() first and High() last.
  std::vector<double> Edges() const;

  // 0 at Low(), 1 at High(), clamped.
  double Position(double value) const;
  QColor ColourOf(double value) const;
  QColor ColourAtPosition(double position) const;
  // A band's colour: the colour of its middle.
  QColor BandColour(int band) const;

  // An edge as the legend writes it: as many decimals as the step needs.
  QString EdgeText(double edge) const;

 private:
  double low_ = 0, high_ = 1, step_ = 0.25;
  int bands_ = 4;
};

}  // namespace zph
