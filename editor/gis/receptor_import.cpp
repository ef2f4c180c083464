/*
 * Turns the points of a layer into receptors ready to add to a job, or into an error text.
 * PlanReceptorImport runs BuildReceptorPlan, which projects the layer, reads name and height from
 * the mapped fields and checks each position before the receptor joins the plan. The first problem
 * stops the work, and the job itself is only read.
 */
#include "editor/gis/receptor_import.h"

#include <cmath>
#include <cstdlib>

#include "editor/gis/link_import.h"

namespace zph::gis {
namespace {

// Six characters hold -99999 to 999999, as a minus sign takes one of them.
constexpr int kReceptorColumns = 6;

}  // namespace

std::string ReceptorPositionProblem(const NewReceptor& r) {
  if (FitsColumns(r.x, kReceptorColumns) && FitsColumns(r.y, kReceptorColumns)) return "";
  char buf[160];
  // snprintf cuts the text to the buffer: a coordinate like 1e300 alone prints more than 300
  // characters.
  std::snprintf(buf, sizeof buf,
                "the receptor at (%.1f, %.1f) lies beyond the report's receptor coordinates "
                "(-99999 to 999999 from the job's origin)",
                r.x, r.y);
  return buf;
}

namespace {

ReceptorImportPlan BuildReceptorPlan(const VectorLayer& layer, const ImportFrame& frame,
                                      const ReceptorFieldMap& map, double defaultHeight,
                                      const JobModel& job) {
  ReceptorImportPlan plan;
  const LayerPreview& p = layer.preview;
  auto projected = ProjectLayer(layer, frame, job.SCALE, GeometryKind::Points, &plan.error);
  if (!projected) return plan;
  plan.ref = projected->ref;
  const bool metres = job.SCALE == 1.0f;
  for (const ProjectedFeature& pf : projected->features) {
    const VectorFeature& f = layer.features[pf.index];
    // A negative field index reads as empty text, so an unmapped height and a blank cell both keep
    // the default.
    const auto text = [&](int field) {
      return field < 0 ? std::string() : TrimmedText(f.values[static_cast<std::size_t>(field)]);
    };
    double z = defaultHeight;
    if (const std::string h = text(map.height); !h.empty()) {
      char* end = nullptr;
      z = std::strtod(h.c_str(), &end);
      // strtod stops at the first character it cannot use, so "12 m" leaves text at end and is
      // refused; "inf" and "1e999" parse but fail isfinite.
      if (end == h.c_str() || *end != '\0' || !std::isfinite(z)) {
        plan.error = FeaturePrefix(p, pf.fid) + "the height \"" + h + "\" in field " +
                     p.fields[static_cast<std::size_t>(map.height)].name + " is not a number";
        return plan;
      }
    }
    if (z < 0) {
      plan.error = FeaturePrefix(p, pf.fid) + "a receptor height must be 0 " +
                   (metres ? "m" : "ft") + " or more";
      return plan;
    }
    const std::string name = Latin1Of(text(map.name));
    for (std::size_t k = 0; k < pf.parts.size(); ++k) {
      NewReceptor r;
      // A feature of three points passes the suffixes " 1", " 2" and " 3"; without a name its
      // receptors stay unnamed and unnumbered.
      r.name = name.empty() ? name
                            : FittedName(name, pf.parts.size() == 1 ? std::string() : " " + std::to_string(k + 1), 8,
                                         &plan.cutNames);
      r.x = pf.parts[k].front().x;
      r.y = pf.parts[k].front().y;
      r.z = z;
      if (const std::string problem = ReceptorPositionProblem(r); !problem.empty()) {
        plan.error = FeaturePrefix(p, pf.fid) + problem;
        return plan;
      }
      plan.receptors.push_back(r);
    }
  }
  // Counted after the loop because points take slots, not features: three features of four points
  // need 12.
  const int room = FreeReceptorSlots(job);
  if (static_cast<int>(plan.receptors.size()) > room) {
    plan.error = p.fileName + ": the layer holds " + std::to_string(plan.receptors.size()) +
                 " points; the job has room for " + std::to_string(room) + " more receptors" +
                 LargeJobRoom(job, "receptors");
    plan.receptors.clear();
  }
  return plan;
}

}  // namespace

// A refused plan holds nothing to apply, whichever feature refused it.
ReceptorImportPlan PlanReceptorImport(const VectorLayer& layer, const ImportFrame& frame,
                                      const ReceptorFieldMap& map, double defaultHeight,
                                      const JobModel& job) {
  ReceptorImportPlan plan = BuildReceptorPlan(layer, frame, map, defaultHeight, job);
  if (!plan.ok()) plan.receptors.clear();
  return plan;
}

}  // namespace zph::gis
