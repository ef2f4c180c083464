// The map's contour bands as a polygon layer "contours": one feature per
// band of the legend that covers any ground, its polygons joined into one
// (multi)polygon, with the band's number (1 the lowest), its low and high
// value, the unit and the name of the value it is drawn from. The bands are
// those the map fills (contours.h): the value taken as linear over the two
// triangles of each grid cell, so a receptor lies in the band of its own
// value (on the boundary where the value is a band edge). In the job's CRS
// in a GeoPackage, in longitude/latitude in GeoJSON (layer_writer.h);
// written whole or not at all.
#pragma once

#include <string>

#include "editor/gis/geo_reference.h"
#include "editor/gis/gis_export.h"
#include "editor/gis/receptor_field.h"

namespace zph::gis {

// Refused (error set, no file made) when the receptors form no grid, a
// receptor has no value, or the job has no coordinate system.
ExportResult ExportContours(const ReceptorField& field, const GeoReference& ref, double scale,
                            const std::string& path, ExportFormat format);

}  // namespace zph::gis
