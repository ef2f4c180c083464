/*
 * Reads vector files through GDAL into plain structures that outlive the dataset. ListLayers and
 * ReadVectorLayer both open the file with OpenDataset and report failure through the error text.
 * ReadVectorLayer then fills the preview from the layer's definition and walks the features once,
 * where CollectParts flattens each geometry and the extent and overall kind build up along the
 * way.
 */
#include "editor/gis/vector_layer.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "editor/gis/gdal_session.h"

namespace zph::gis {
namespace {

// As the deleter of DatasetPtr this closes the dataset on every return path. Layers and their
// definitions belong to the dataset, so they must not be used after that.
struct DatasetCloser {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  // The length test must come first: std::equal reads as many characters of s as tail has.
  // "SITES.CSV" matches ".csv", while "csv" is too short.
  if (s.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// A CSV file holds its points in columns; these are the names analysts give them.
DatasetPtr OpenDataset(const std::string& path) {
  // GDAL finds the end of the list by its closing nullptr. KEEP_GEOM_COLUMNS=NO keeps the
  // coordinate columns out of the attribute fields.
  const char* csvOptions[] = {"X_POSSIBLE_NAMES=X,EASTING,LON,LONG,LONGITUDE",
                              "Y_POSSIBLE_NAMES=Y,NORTHING,LAT,LATITUDE",
                              "GEOM_POSSIBLE_NAMES=WKT,GEOMETRY", "KEEP_GEOM_COLUMNS=NO",
                              nullptr};
  const bool csv = EndsWithNoCase(path, ".csv");
  return DatasetPtr(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                      csv ? csvOptions : nullptr, nullptr));
}

GeometryKind KindOf(OGRwkbGeometryType type) {
  // wkbFlatten drops the Z and M variants, so a 3D point counts as a point. Geometry collections
  // and curves fall to Mixed.
  switch (wkbFlatten(type)) {
    case wkbPoint:
    case wkbMultiPoint:
      return GeometryKind::Points;
    case wkbLineString:
    case wkbMultiLineString:
      return GeometryKind::Lines;
    case wkbPolygon:
    case wkbMultiPolygon:
      return GeometryKind::Polygons;
    default:
      return GeometryKind::Mixed;
  }
}

std::vector<Vertex> LineVertices(const OGRLineString& line) {
  std::vector<Vertex> out;
  out.reserve(static_cast<std::size_t>(line.getNumPoints()));
  for (int i = 0; i < line.getNumPoints(); ++i) out.push_back({line.getX(i), line.getY(i)});
  return out;
}

// Plan parts of a geometry: one per point, line or polygon ring.
void CollectParts(const OGRGeometry& g, std::vector<std::vector<Vertex>>& parts) {
  switch (wkbFlatten(g.getGeometryType())) {
    case wkbPoint: {
      const auto& p = *g.toPoint();
      // An empty point has no coordinates to read, so it adds no part.
      if (!p.IsEmpty()) parts.push_back({{p.getX(), p.getY()}});
      break;
    }
    case wkbLineString:
      parts.push_back(LineVertices(*g.toLineString()));
      break;
    case wkbPolygon:
      // The outer ring comes first, then the holes: a polygon with one hole gives two parts.
      for (const auto* ring : *g.toPolygon()) parts.push_back(LineVertices(*ring));
      break;
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
      // The multi types derive from OGRGeometryCollection, so one cast serves all four. The
      // recursion flattens nested collections in order.
      for (const auto* part : *g.toGeometryCollection()) CollectParts(*part, parts);
      break;
    default:
      break;
  }
}

GeometryKind Combine(GeometryKind a, GeometryKind b) {
  // None is neutral and Mixed is final: Points with None stays Points, Points with Lines becomes
  // Mixed, and nothing turns that back.
  if (a == GeometryKind::None) return b;
  if (b == GeometryKind::None || a == b) return a;
  return GeometryKind::Mixed;
}

void ReadCrs(OGRLayer& layer, LayerPreview& p) {
  const OGRSpatialReference* srs = layer.GetSpatialRef();
  if (srs == nullptr || srs->IsEmpty()) return;
  char* wkt = nullptr;
  const char* options[] = {"FORMAT=WKT2_2019", "MULTILINE=NO", nullptr};
  if (srs->exportToWkt(&wkt, options) == OGRERR_NONE && wkt) p.crsWkt = wkt;
  // exportToWkt hands over a string that GDAL allocated. It is freed here after the copy into
  // crsWkt, and CPLFree accepts null.
  CPLFree(wkt);
  const char* name = srs->GetName();
  p.crsName = name ? name : "unnamed";
  p.geographic = srs->IsGeographic();
}

}  // namespace

int VectorLayer::FieldIndex(const std::string& name) const {
  // When two fields share a name, the first one wins.
  for (std::size_t i = 0; i < preview.fields.size(); ++i)
    if (preview.fields[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string FileNameOf(const std::string& path) {
  // Either kind of slash counts, so "gis\sites.shp" gives "sites.shp"; a path that ends in a slash
  // gives an empty name.
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindName(GeometryKind kind) {
  switch (kind) {
    case GeometryKind::Points: return "points";
    case GeometryKind::Lines: return "lines";
    case GeometryKind::Polygons: return "polygons";
    case GeometryKind::Mixed: return "mixed geometries";
    case GeometryKind::None: break;
  }
  return "no geometry";
}

std::optional<std::vector<LayerSummary>> ListLayers(const std::string& path, std::string* error) {
  // Declared before the dataset and so destroyed after it, which makes it cover both the opening
  // and the closing.
  QuietGdal quiet;
  DatasetPtr ds = OpenDataset(path);
  if (!ds) {
    *error = FileNameOf(path) + ": GDAL cannot read this file as a vector layer: " + quiet.Why("an unknown format");
    return std::nullopt;
  }
  std::vector<LayerSummary> out;
  for (OGRLayer* layer : ds->GetLayers())
    out.push_back({layer->GetName(), OGRGeometryTypeToName(layer->GetGeomType()), layer->GetFeatureCount(FALSE)});
  return out;
}

std::optional<VectorLayer> ReadVectorLayer(const std::string& path, std::string* error,
                                           int layerIndex) {
  QuietGdal quiet;
  const std::string file = FileNameOf(path);
  DatasetPtr ds = OpenDataset(path);
  if (!ds) {
    *error = file + ": GDAL cannot read this file as a vector layer: " + quiet.Why("an unknown format");
    return std::nullopt;
  }
  OGRLayer* layer = ds->GetLayer(layerIndex);
  if (layer == nullptr) {
    *error = file + ": the file holds no vector layer";
    return std::nullopt;
  }

  VectorLayer out;
  LayerPreview& p = out.preview;
  p.path = path;
  p.fileName = file;
  p.layerName = layer->GetName();
  // A dataset may have no driver, and then the name stays empty.
  p.driver = ds->GetDriver() ? ds->GetDriver()->GetDescription() : "";
  p.geometryName = OGRGeometryTypeToName(layer->GetGeomType());
  ReadCrs(*layer, p);
  OGRFeatureDefn* defn = layer->GetLayerDefn();
  for (int i = 0; i < defn->GetFieldCount(); ++i) {
    OGRFieldDefn* f = defn->GetFieldDefn(i);
    p.fields.push_back({f->GetNameRef(), OGRFieldDefn::GetFieldTypeName(f->GetType())});
  }

  // The extent starts inside out, minimum at +infinity and maximum at -infinity, so the first
  // vertex sets all four sides.
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  layer->ResetReading();
  // Each feature is released when its turn in the loop ends, so everything kept from it is copied
  // into vf.
  for (auto& feature : *layer) {
    VectorFeature vf;
    vf.fid = feature->GetFID();
    // Unset and null fields add an empty text instead of being skipped, which keeps values[i] in
    // line with p.fields[i].
    for (int i = 0; i < defn->GetFieldCount(); ++i)
      vf.values.push_back(feature->IsFieldSetAndNotNull(i) ? feature->GetFieldAsString(i) : "");
    // A feature without geometry is still stored, with kind None and no parts, so its attributes
    // are not lost.
    if (const OGRGeometry* g = feature->GetGeometryRef()) {
      vf.kind = KindOf(g->getGeometryType());
      CollectParts(*g, vf.parts);
    }
    for (const auto& part : vf.parts)
      for (const Vertex& v : part) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
      }
    p.kind = Combine(p.kind, vf.kind);
    out.features.push_back(std::move(vf));
  }
  p.featureCount = static_cast<long long>(out.features.size());
  // Without any vertex the test compares +infinity with -infinity and fails, so the extent keeps
  // its zeros.
  if (minX <= maxX) p.minX = minX, p.minY = minY, p.maxX = maxX, p.maxY = maxY;
  return out;
}

}  // namespace zph::gis
