// A receptor grid's values as a GeoTIFF raster: one 32-bit float band, a
// pixel centred on each receptor, rows from north to south, in the job's CRS
// with the geotransform that puts each pixel where its receptor lies. A
// receptor without a value is the band's no-data value. The band is
// described by the value's field name, its unit is the band's unit, and the
// dataset's metadata says what the value is. Written whole or not at all.
#pragma once

#include <string>

#include "editor/gis/geo_reference.h"
#include "editor/gis/gis_export.h"
#include "editor/gis/receptor_field.h"

namespace zph::gis {

// Below any concentration: a pixel without a value.
inline constexpr double kRasterNoData = -9999;

// Refused (error set, no file made) when the receptors form no grid, or a
// grid whose columns or rows are not evenly spaced (a raster's pixels are
// all of one size), or the job has no coordinate system.
ExportResult ExportRaster(const ReceptorField& field, const GeoReference& ref, double scale, const std::string& path);

}  // namespace zph::gis
