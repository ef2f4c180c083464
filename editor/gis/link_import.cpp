/*
 * Turns the features of a line layer into a plan of straight links and leaves the job itself
 * unchanged. BuildLinkPlan projects the layer, cleans and optionally simplifies its lines,
 * compares the number of segments with the free slots, and only then reads attributes and makes
 * one link per segment. The first problem found puts its message in the plan's error and ends the
 * work. PlanLinkImport then empties the list of links, so a caller has to look at ok() before
 * using the plan.
 */
#include "editor/gis/link_import.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "editor/checks/check_data.h"

namespace zph::gis {
namespace {

constexpr int kLinkEndColumns = 5;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Reads the mapped attributes of one feature. It holds references and writes its messages straight
// into the plan's error, so it must not outlive the layer, the job or the plan.
struct FeatureReader {
  const VectorLayer& layer;
  const VectorFeature& feature;
  const JobModel& job;
  std::string* error;

  std::string Text(int field) const {
    // An unmapped field (-1) reads as empty text, just like a blank attribute, so both end at the
    // default.
    return field < 0 ? "" : TrimmedText(feature.values[static_cast<std::size_t>(field)]);
  }

  // A mapped number, judged as the grid judges a typed one.
  // A value with no default: none where the feature has none.
  bool Value(int field, const char* what, const char* key, std::optional<double> fallback,
             std::optional<double>* out) const {
    // Leaves `out` empty only when there is neither a text nor a default. Otherwise the overload
    // below does the work, and the 0 from value_or is never taken as a value, because the text is
    // then not empty.
    if (Text(field).empty() && !fallback) {
      out->reset();
      return true;
    }
    double v = 0;
    if (!Value(field, what, key, fallback.value_or(0), &v)) return false;
    *out = v;
    return true;
  }
  bool Value(int field, const char* what, const char* key, double fallback, double* out) const {
    const std::string text = Text(field);
    if (text.empty()) {
      *out = fallback;
    } else {
      char* end = nullptr;
      *out = std::strtod(text.c_str(), &end);
      // strtod stops at the first character it cannot use, so "12 m" is caught by the end pointer.
      // It also accepts "inf" and "nan" and turns "1e999" into infinity, which isfinite refuses.
      if (end == text.c_str() || *end != '\0' || !std::isfinite(*out)) {
        *error = FeaturePrefix(layer.preview, feature.fid) + "the " + what + " \"" + text +
                 "\" in field " + layer.preview.fields[static_cast<std::size_t>(field)].name +
                 " is not a number";
        return false;
      }
    }
    // Defaults pass this check too, not only values from the file. The number goes in as text with
    // 17 significant digits, enough to give back the same double.
    const auto refused = CheckDataMessage(QString::number(*out, 'g', 17), QString::fromLatin1(key),
                                          job.SCALE);
    if (refused) {
      *error = FeaturePrefix(layer.preview, feature.fid) + refused->toStdString() + " (" + what +
               " " + Number(*out) + ")";
      return false;
    }
    return true;
  }
};

}  // namespace

// Codes count from 1 and the tables from 0: "Bridge" matches kNames[3] and gives 4. The whole text
// must match, so "4.0" is refused.
std::optional<int> LinkTypeOf(const std::string& text) {
  static const char* const kLabels[] = {"ag", "dp", "fl", "bg", "pk"};
  static const char* const kNames[] = {"at-grade", "depressed", "fill", "bridge", "parking lot"};
  const std::string t = Lower(TrimmedText(text));
  for (int code = 1; code <= 5; ++code)
    if (t == std::to_string(code) || t == kLabels[code - 1] || t == kNames[code - 1]) return code;
  return std::nullopt;
}

// The minus sign takes a column: width 5 allows -9999 to 99999. Rounding comes first, as in print,
// so 99999.4 fits while 99999.5 becomes 100000 and does not.
bool FitsColumns(double v, int width) {
  const double r = RoundedForReport(v);
  return r >= -(std::pow(10.0, width - 1) - 1) && r <= std::pow(10.0, width) - 1;
}

namespace {

LinkImportPlan BuildLinkPlan(const VectorLayer& layer, const ImportFrame& frame,
                              const LinkFieldMap& map, const LinkDefaults& defaults,
                              const LinkImportOptions& options, const JobModel& job) {
  LinkImportPlan plan;
  const LayerPreview& p = layer.preview;
  auto projected = ProjectLayer(layer, frame, job.SCALE, GeometryKind::Lines, &plan.error);
  if (!projected) return plan;
  plan.ref = projected->ref;

  // Lines of each feature, without repeated vertices; a line that has no
  // length cannot be a link.
  std::vector<std::vector<Polyline>> lines;
  std::vector<Polyline> all;
  for (const ProjectedFeature& f : projected->features) {
    std::vector<Polyline> parts;
    for (const Polyline& part : f.parts) {
      Polyline line = WithoutRepeats(part);
      if (line.size() < 2) {
        plan.error = FeaturePrefix(p, f.fid) + "a line of zero length cannot be a link";
        return plan;
      }
      parts.push_back(std::move(line));
    }
    lines.push_back(parts);
  }
  // `lines` keeps one entry per projected feature, in the same order, which the loop over the
  // features relies on; `all` is the same lines in one flat list.
  for (const auto& parts : lines) all.insert(all.end(), parts.begin(), parts.end());
  plan.segments = SegmentCount(all);

  const int room = FreeLinkSlots(job);
  // Passing `room` as the limit lets Simplify go beyond the tolerance when the job would otherwise
  // be too small.
  if (options.simplify) {
    // One pass over every line of the layer, so the straightest vertex of
    // the whole network goes first; then the parts go back to their features.
    if (!Simplify(all, options.tolerance, room)) {
      plan.error = p.fileName + ": even one link per line makes " +
                   std::to_string(SegmentCount(all)) + " links; the job has room for " +
                   std::to_string(room) + LargeJobRoom(job, "links");
      return plan;
    }
    // This counts on Simplify leaving the lines in their order, with none added or removed.
    std::size_t k = 0;
    for (auto& parts : lines)
      for (Polyline& part : parts) part = all[k++];
  }
  const int count = SegmentCount(all);
  if (count > room) {
    plan.error = p.fileName + ": the layer makes " + std::to_string(count) +
                 " links; the job has room for " + std::to_string(room) +
                 LargeJobRoom(job, "links", "simplification merges near-straight segments");
    return plan;
  }

  for (std::size_t fi = 0; fi < projected->features.size(); ++fi) {
    const ProjectedFeature& pf = projected->features[fi];
    // `fi` finds the feature's lines, but its attributes have to be looked up by pf.index, its
    // position in the layer.
    const FeatureReader read{layer, layer.features[pf.index], job, &plan.error};
    NewLink base;
    base.type = defaults.type;
    // A blank type takes the default, while a text that is no known type refuses the whole import.
    if (map.type >= 0 && !read.Text(map.type).empty()) {
      const auto code = LinkTypeOf(read.Text(map.type));
      if (!code) {
        plan.error = FeaturePrefix(p, pf.fid) + "the link type \"" + read.Text(map.type) +
                     "\" is none of 1 to 5, AG, DP, FL, BG, PK";
        return plan;
      }
      base.type = *code;
    }
    if (!read.Value(map.height, "height", "HL", defaults.height, &base.height) ||
        !read.Value(map.width, "width", "WL", defaults.width, &base.width) ||
        !read.Value(map.traffic, "traffic", "VPHL", defaults.traffic, &base.traffic) ||
        !read.Value(map.emission, "emission factor", "EFL", defaults.emission, &base.emission))
      return plan;
    const std::string name = Latin1Of(read.Text(map.name));
    // Numbers run on through the parts of a feature: parts of 2 and 1 segments give " 1", " 2" and
    // " 3". A single segment gets no number.
    const int pieces = SegmentCount(lines[fi]);
    int piece = 0;
    for (const Polyline& line : lines[fi])
      for (std::size_t i = 1; i < line.size(); ++i) {
        NewLink link = base;
        ++piece;
        // An empty name stays empty, without a number, so that AddLinks leaves the slot's own
        // name.
        link.name = name.empty() ? name
                                 : FittedName(name, pieces == 1 ? std::string() : " " + std::to_string(piece), 12,
                                              &plan.cutNames);
        link.x1 = line[i - 1].x, link.y1 = line[i - 1].y;
        link.x2 = line[i].x, link.y2 = line[i].y;
        for (double v : {link.x1, link.y1, link.x2, link.y2})
          if (!FitsColumns(v, kLinkEndColumns)) {
            plan.error = FeaturePrefix(p, pf.fid) + "the link end (" + Number(link.x1) + ", " +
                         Number(link.y1) + ") - (" + Number(link.x2) + ", " + Number(link.y2) +
                         ") lies beyond the report's link coordinates (-9999 to 99999 from "
                         "the job's origin)";
            return plan;
          }
        plan.links.push_back(link);
      }
  }
  return plan;
}

}  // namespace

// A refused plan holds nothing to apply, whichever feature refused it.
LinkImportPlan PlanLinkImport(const VectorLayer& layer, const ImportFrame& frame,
                              const LinkFieldMap& map, const LinkDefaults& defaults,
                              const LinkImportOptions& options, const JobModel& job) {
  LinkImportPlan plan = BuildLinkPlan(layer, frame, map, defaults, options, job);
  if (!plan.ok()) plan.links.clear();
  return plan;
}

}  // namespace zph::gis
