// VectorLayer: one layer of a vector file read through GDAL/OGR, whatever
// format GDAL knows (GeoJSON, Shapefile, GeoPackage, KML, CSV with coordinate
// columns, ...). The whole layer is read at once: its preview (fields,
// geometry type, feature count, coordinate system, extent) and every feature's
// plan vertices (Z dropped, multi-geometries split into parts) with its
// attribute values as text. Coordinates stay in the layer's own system, in
// the traditional GIS order (X = easting or longitude).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zph::gis {

struct Vertex {
  double x = 0, y = 0;
  bool operator==(const Vertex&) const = default;
};

enum class GeometryKind { None, Points, Lines, Polygons, Mixed };

struct FieldInfo {
  std::string name;
  std::string type;  // "Integer", "Real", "String", ...
};

struct VectorFeature {
  long long fid = 0;
  GeometryKind kind = GeometryKind::None;
  std::vector<std::vector<Vertex>> parts;  // one vertex per part for points
  std::vector<std::string> values;         // one per field, "" when unset
};

struct LayerPreview {
  std::string path;       // as given
  std::string fileName;   // the last part of the path, for messages
  std::string layerName;
  std::string driver;     // GDAL's short name, "GeoJSON", "ESRI Shapefile", ...
  std::string geometryName;  // as GDAL names the layer's type, "Line String"
  GeometryKind kind = GeometryKind::None;  // from the features themselves
  long long featureCount = 0;
  std::vector<FieldInfo> fields;
  std::string crsWkt;     // empty when the layer has no coordinate system
  std::string crsName;    // "WGS 84", "WGS 84 / UTM zone 32N", ...
  bool geographic = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // of every vertex
};

struct VectorLayer {
  LayerPreview preview;
  std::vector<VectorFeature> features;

  // The index of the field called `name` (case as written), or -1.
  int FieldIndex(const std::string& name) const;
};

// What a file's layer is, for choosing one of several.
struct LayerSummary {
  std::string name;
  std::string geometryName;  // as GDAL names the layer's type, "Point"
  long long featureCount = 0;  // -1 when the driver cannot tell without reading
};

// The layers of `path`, in the file's order. On failure returns nullopt and
// sets `error` to a message naming the file and what GDAL said.
std::optional<std::vector<LayerSummary>> ListLayers(const std::string& path, std::string* error);

// Reads layer `layerIndex` of `path`. On failure returns nullopt and sets
// `error` to a message naming the file and what GDAL said.
std::optional<VectorLayer> ReadVectorLayer(const std::string& path, std::string* error,
                                           int layerIndex = 0);

// "points", "lines", ... for messages.
const char* KindName(GeometryKind kind);

// The last part of a path.
std::string FileNameOf(const std::string& path);

}  // namespace zph::gis
