// Export of a job's links (lines with every link field and each run's
// traffic and emission factor) and receptors (points with their number in
// the deck, receptor_index, name, position, and a column per value when a
// run gave results), so that a GIS shows them over its other layers at once.
// A GeoPackage holds both layers, "links" and "receptors", in the job's CRS;
// GeoJSON holds one layer per file, NAME_links.geojson and
// NAME_receptors.geojson, in longitude/latitude (layer_writer.h). The value
// columns are named after what they hold (value_names.h), the unit and what
// each column holds are in the layer's metadata, and a value that does not
// apply is NULL. Files are written whole or not at all (gdal_files.h).
#pragma once

#include <string>
#include <vector>

#include "editor/gis/geo_reference.h"
#include "editor/gis/layer_writer.h"
#include "editor/job/job_model.h"

namespace zph::gis {

// One value per receptor in use, in slot order; NaN where none applies.
struct ValueColumn {
  std::string name;   // the field's name
  std::string title;  // what it holds, for the metadata ("Hour 1", "Second-highest 1-hour")
  std::vector<double> values;
};

struct ReceptorValues {
  std::string unit;       // "ppm", "ug/m3"; "" with no columns
  std::string pollutant;  // "Carbon Monoxide"
  std::vector<ValueColumn> columns;
};

struct ExportResult {
  std::vector<std::string> files;  // written
  std::string error;               // "" on success
  bool ok() const { return error.empty(); }
};

// The files an export to `path` writes.
std::vector<std::string> ExportPaths(const std::string& path, ExportFormat format);

ExportResult ExportJob(const JobModel& job, const GeoReference& ref, const ReceptorValues& values,
                       const std::string& path, ExportFormat format);

// A float as the double of its shortest decimal text (1.8f -> 1.8), so that
// exported numbers read as the user typed them.
double AsTyped(float v);

}  // namespace zph::gis
