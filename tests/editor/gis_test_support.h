// Small vector files written through GDAL for the import and export tests.
#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/gis/gdal_session.h"

namespace zph::testing {

struct FixtureField {
  std::string name;
  OGRFieldType type = OFTString;
};

struct FixtureFeature {
  std::string wkt;                  // the geometry
  std::vector<std::string> values;  // one per field, "" unset
};

// Writes one layer with `driver` ("GeoJSON", "ESRI Shapefile", "GPKG") in
// EPSG:`epsg` (0: no coordinate system). Returns false when GDAL refused.
// `append` adds the layer to a file that exists (a GeoPackage of several).
inline bool WriteFixture(const std::string& path, const char* driver, int epsg,
                         OGRwkbGeometryType type, const std::vector<FixtureField>& fields,
                         const std::vector<FixtureFeature>& features, const char* layerName = "fixture",
                         bool append = false) {
  gis::EnsureGdal();
  GDALDriver* d = GetGDALDriverManager()->GetDriverByName(driver);
  if (!d) return false;
  GDALDataset* ds = append ? GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE)
                           : d->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!ds) return false;
  OGRSpatialReference srs;
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  if (epsg) srs.importFromEPSG(epsg);
  OGRLayer* layer = ds->CreateLayer(layerName, epsg ? &srs : nullptr, type, nullptr);
  bool ok = layer != nullptr;
  for (const FixtureField& f : fields) {
    OGRFieldDefn defn(f.name.c_str(), f.type);
    ok = ok && layer->CreateField(&defn) == OGRERR_NONE;
  }
  for (const FixtureFeature& in : features) {
    if (!ok) break;
    OGRFeature feature(layer->GetLayerDefn());
    for (std::size_t i = 0; i < in.values.size(); ++i)
      if (!in.values[i].empty()) feature.SetField(static_cast<int>(i), in.values[i].c_str());
    OGRGeometry* g = nullptr;
    ok = OGRGeometryFactory::createFromWkt(in.wkt.c_str(), nullptr, &g) == OGRERR_NONE;
    if (ok) feature.SetGeometryDirectly(g);
    ok = ok && layer->CreateFeature(&feature) == OGRERR_NONE;
  }
  GDALClose(ds);
  return ok;
}

}  // namespace zph::testing
