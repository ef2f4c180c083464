// Export of a job's links (lines with every link field and each run's
// traffic and emission factor) and receptors (points, with columns of values
// when the last run gave results) in the job's CRS, so that a GIS shows them
// over its other layers at once. A GeoPackage holds both layers, "links" and
// "receptors"; GeoJSON holds one layer per file, NAME_links.geojson and
// NAME_receptors.geojson. Files are written beside their place and renamed
// over it only when complete: a failed export leaves no half-written file.
#pragma once

#include <string>
#include <vector>

#include "editor/gis/geo_reference.h"
#include "editor/job/job_model.h"

namespace zph::gis {

enum class ExportFormat { GeoPackage, GeoJson };

// One value per receptor in use, in slot order.
struct ValueColumn {
  std::string name;
  std::vector<double> values;
};

struct ExportResult {
  std::vector<std::string> files;  // written
  std::string error;               // "" on success
  bool ok() const { return error.empty(); }
};

// The files an export to `path` writes.
std::vector<std::string> ExportPaths(const std::string& path, ExportFormat format);

ExportResult ExportJob(const JobModel& job, const GeoReference& ref,
                       const std::vector<ValueColumn>& values, const std::string& path,
                       ExportFormat format);

// A float as the double of its shortest decimal text (1.8f -> 1.8), so that
// exported numbers read as the user typed them.
double AsTyped(float v);

}  // namespace zph::gis
