#include "editor/results/colour_scale.h"

#include <algorithm>
#include <cmath>

namespace zph {
namespace {

constexpr double kLowHue = 240, kHighHue = 0;  // blue .. red
constexpr int kMaxBands = 8;

// The smallest round step that cuts `span` into at most kMaxBands bands.
double RoundStep(double span) {
  // The largest power of ten not above an eighth of the span. For a span of 37 that is 1 (37 / 8 =
  // 4.6); steps of 1, 2 and 2.5 give too many bands, and 5 gives 7.4, which fits.
  const double magnitude = std::pow(10.0, std::floor(std::log10(span / kMaxBands)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (span / (m * magnitude) <= kMaxBands + 1e-9) return m * magnitude;
  return 10 * magnitude;
}

}  // namespace

ColourScale ColourScale::For(double low, double high) {
  if (low > high) std::swap(low, high);
  ColourScale s;
  // NaN or infinite input gives the default scale, 0 to 1 in four bands.
  if (!(std::isfinite(low) && std::isfinite(high))) return s;
  if (high == low) {
    const double half = low == 0 ? 0.5 : std::fabs(low) * 0.1;
    low -= half;
    high += half;
    // Only a value of zero gets here, since a tenth of any other value cannot reach across zero.
    if (low < 0 && high > 0 && low + half >= 0) low = 0;  // concentrations start at zero
  }
  double step = RoundStep(high - low);
  double lo = std::floor(low / step + 1e-9) * step;
  double hi = std::ceil(high / step - 1e-9) * step;
  // Widening to round limits may add a band at each end.
  while ((hi - lo) / step > kMaxBands + 1e-9) {
    // For 0.5 to 8.5 the step is first 1, but the round limits 0 and 9 make nine bands; the step
    // for a span of 9 is 2, giving 0 to 10 in five bands.
    step = RoundStep(hi - lo);
    lo = std::floor(low / step + 1e-9) * step;
    hi = std::ceil(high / step - 1e-9) * step;
  }
  // A limit one rounding away from a value must still hold it.
  s.low_ = std::min(lo, low);
  s.high_ = std::max(hi, high);
  s.step_ = step;
  s.bands_ = std::max(1, static_cast<int>(std::lround((hi - lo) / step)));
  return s;
}

std::vector<double> ColourScale::Edges() const {
  std::vector<double> edges;
  // The last edge is high_ itself, so adding up steps cannot leave it a rounding error away.
  for (int b = 0; b <= bands_; ++b) edges.push_back(b == bands_ ? high_ : low_ + b * step_);
  return edges;
}

double ColourScale::Position(double value) const {
  if (!(high_ > low_)) return 0;
  return std::clamp((value - low_) / (high_ - low_), 0.0, 1.0);
}

QColor ColourScale::ColourAtPosition(double position) const {
  const double t = std::clamp(position, 0.0, 1.0);
  return QColor::fromHsvF(static_cast<float>((kLowHue + (kHighHue - kLowHue) * t) / 360.0), 1.0f, 1.0f).toRgb();
}

QColor ColourScale::ColourOf(double value) const { return ColourAtPosition(Position(value)); }

QColor ColourScale::BandColour(int band) const {
  return ColourAtPosition((band + 0.5) / static_cast<double>(bands_));
}

QString ColourScale::EdgeText(double edge) const {
  // Far from one, plain decimals would not fit beside the legend's boxes.
  const double big = std::max(std::fabs(Low()), std::fabs(High()));
  if (big >= 1e6 || (big > 0 && big < 1e-4)) return QString::number(edge, 'g', 4);
  int decimals = 0;
  for (double unit = 1; decimals < 9; unit /= 10, ++decimals) {
    const double q = step_ / unit;
    if (std::fabs(q - std::round(q)) < 1e-6 * std::max(1.0, q)) break;
  }
  if (std::fabs(edge) < step_ * 1e-9) edge = 0;  // no "-0.00"
  return QString::number(edge, 'f', decimals);
}

}  // namespace zph
