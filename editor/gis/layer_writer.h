// One layer of an exported file, made the same way for every export: in a
// GeoPackage the layer is in the job's CRS and its metadata items (the unit,
// what each value field holds) are the layer's own GDAL metadata; in GeoJSON
// (RFC 7946) GDAL reprojects every coordinate to longitude/latitude on WGS 84
// and writes it with 8 decimals (about 1 mm), and the metadata items are
// members of the feature collection.
#pragma once

#include <ogr_core.h>

#include <string>
#include <utility>
#include <vector>

class GDALDataset;
class OGRLayer;
class OGRSpatialReference;

namespace zph::gis {

enum class ExportFormat { GeoPackage, GeoJson };

// Decimals of a GeoJSON coordinate in degrees: 1e-8 degree is at most
// 1.1 mm on the ground, so positions come back within a millimetre.
inline constexpr int kGeoJsonDecimals = 8;

struct LayerInfo {
  std::string name;
  OGRwkbGeometryType geometry = wkbUnknown;
  std::string description;  // one line: what the layer shows
  std::vector<std::pair<std::string, std::string>> metadata;  // key, text
};

// nullptr when GDAL refuses; the caller reports GDAL's last error.
OGRLayer* CreateLayer(GDALDataset& dataset, OGRSpatialReference& srs, ExportFormat format,
                      const LayerInfo& info);

// A field of `type`; false when the driver refuses it.
bool AddField(OGRLayer& layer, const char* name, OGRFieldType type);

// The format of an export to `path`: GeoJSON for .geojson and .json, else GeoPackage.
ExportFormat FormatOfPath(const std::string& path);

}  // namespace zph::gis
