/*
 * Turns chosen links and offsets into receptor points on both sides of each link, and explains why
 * a layout is refused. OffsetProblem runs OffsetReceptors and hands its points to LayoutProblem,
 * so the check sees the same points that would be added. OffsetReceptors gives no reasons: a
 * spacing that is not positive yields an empty list and a link without length is passed over, so
 * OffsetProblem tests for both beforehand.
 */
#include "editor/receptor_layouts/offset_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/receptor_layouts/layout_checks.h"

namespace zph::layouts {
namespace {

// Slot 3 gives "C", slot 27 gives "27".
std::string LinkLabel(int slot) {
  return slot >= 1 && slot <= 26 ? std::string(1, static_cast<char>('A' + slot - 1))
                                 : std::to_string(slot);
}

std::string OffsetLabel(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// Whether (x, y) lies in the mixing zone of a link in use other than
// `slot`: within half its width of its centre line, between its ends.
bool OnAnotherRoad(const JobModel& job, int slot, double x, double y) {
  for (int other = 1; other <= job.LinkSlots(); ++other) {
    const LinkRecord& l = job.Link(other);
    if (other == slot || !l.InUse) continue;
    const double dx = l.XL2 - l.XL1, dy = l.YL2 - l.YL1, squared = dx * dx + dy * dy;
    // The nearest point of the centre line, as a fraction of its length. Clamping makes a point
    // past an end measure to that end, and a link of no length is treated as a point instead of
    // dividing by zero.
    const double t = squared > 0 ? std::clamp(((x - l.XL1) * dx + (y - l.YL1) * dy) / squared, 0.0, 1.0) : 0.0;
    if (std::hypot(x - (l.XL1 + t * dx), y - (l.YL1 + t * dy)) < l.WL / 2.0) return true;
  }
  return false;
}

}  // namespace

std::vector<gis::NewReceptor> OffsetReceptors(const JobModel& job, const OffsetLayout& layout) {
  std::vector<gis::NewReceptor> out;
  if (!(layout.spacing > 0)) return out;
  for (int slot : layout.links) {
    const LinkRecord& l = job.Link(slot);
    const double dx = l.XL2 - l.XL1, dy = l.YL2 - l.YL1;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) continue;
    const double ux = dx / length, uy = dy / length;  // along the link
    // The 1e-6 saves the last point when rounding puts the quotient just under a whole number: 0.3
    // / 0.1 is slightly below 3 in doubles, yet must give 4 points.
    const double along = std::floor(length / layout.spacing + 1e-6) + 1;
    // Tested while still a double, since converting one beyond int's range is undefined. The whole
    // result is dropped, including links already done.
    if (along > 1e6) return {};  // could never fit a job
    const int n = static_cast<int>(along);
    const double start = (length - (n - 1) * layout.spacing) / 2;
    const double edge = layout.fromEdge ? l.WL / 2.0 : 0;
    for (double d : layout.offsets)
      for (int side : {+1, -1}) {  // right-hand normal (uy, -ux), then left
        const std::string prefix = LinkLabel(slot) + (side > 0 ? "R" : "L") + OffsetLabel(d) + "-";
        const double out_ = edge + d;
        for (int k = 0; k < n; ++k) {
          const double s = start + k * layout.spacing;
          // For a link running north, (ux, uy) is (0, 1), so side +1 adds out_ to x and the point
          // lies to the east, on the right.
          const double x = l.XL1 + s * ux + side * out_ * uy, y = l.YL1 + s * uy - side * out_ * ux;
          if (!OnAnotherRoad(job, slot, x, y)) out.push_back({prefix + std::to_string(k + 1), x, y, layout.height});
        }
      }
  }
  return out;
}

std::string OffsetProblem(const OffsetLayout& layout, const JobModel& job) {
  if (layout.links.empty()) return "Choose the links to put receptors beside.";
  if (layout.offsets.empty()) return "Give at least one offset.";
  if (!(layout.spacing > 0)) return "The spacing must be greater than 0.";
  for (int slot : layout.links)
    if (!(std::hypot(job.Link(slot).XL2 - job.Link(slot).XL1,
                     job.Link(slot).YL2 - job.Link(slot).YL1) > 0))
      return "Link " + LinkLabel(slot) + " has no length.";
  const auto receptors = OffsetReceptors(job, layout);
  if (receptors.empty()) return "The spacing is too small for the links' lengths.";
  return LayoutProblem(receptors, job);
}

// Empty text gives an empty list with `ok` true; OffsetProblem then asks for an offset.
std::vector<double> ParseOffsets(const std::string& text, bool* ok) {
  std::vector<double> out;
  *ok = true;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',' || text[i] == ';' || text[i] == '\t') {
      ++i;
      continue;
    }
    const char* begin = text.c_str() + i;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod also reads "nan" and "inf": the negated comparison refuses the first, isfinite the
    // second.
    if (end == begin || !(v > 0) || !std::isfinite(v)) {
      *ok = false;
      return {};
    }
    out.push_back(v);
    i += static_cast<std::size_t>(end - begin);
  }
  return out;
}

}  // namespace zph::layouts
