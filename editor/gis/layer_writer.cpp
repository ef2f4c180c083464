/*
 * Creates a layer and its fields in a dataset the caller has already opened, from one LayerInfo
 * for both formats. The metadata takes two routes: for GeoJSON it goes in as a creation option,
 * before the layer exists, and for a GeoPackage it is set on the finished layer.
 */
#include "editor/gis/layer_writer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cctype>

namespace zph::gis {
namespace {

// The feature collection's members beside "features", as JSON text.
std::string NativeData(const LayerInfo& info) {
  // QJsonObject escapes quotes and line breaks in the texts; of a key given twice, the last text
  // stays.
  QJsonObject members;
  for (const auto& [key, text] : info.metadata)
    members.insert(QString::fromStdString(key), QString::fromStdString(text));
  return QJsonDocument(members).toJson(QJsonDocument::Compact).toStdString();
}

// Compares backwards from the ends. The size test must come first, or the comparison would run
// past the start of a shorter `s`.
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

OGRLayer* CreateLayer(GDALDataset& dataset, OGRSpatialReference& srs, ExportFormat format,
                      const LayerInfo& info) {
  // `options` holds bare pointers into these three strings, so they have to live until CreateLayer
  // has returned.
  const std::string precision = "COORDINATE_PRECISION=" + std::to_string(kGeoJsonDecimals);
  const std::string native = "NATIVE_DATA=" + NativeData(info);
  const std::string description = "DESCRIPTION=" + info.description;
  std::vector<const char*> options;
  if (format == ExportFormat::GeoJson) {
    options = {"RFC7946=YES", precision.c_str(), "NATIVE_MEDIA_TYPE=application/vnd.geo+json"};
    if (!info.metadata.empty()) options.push_back(native.c_str());
  }
  if (!info.description.empty()) options.push_back(description.c_str());
  // GDAL finds the end of an option list by its null pointer.
  options.push_back(nullptr);
  OGRLayer* layer = dataset.CreateLayer(info.name.c_str(), &srs, info.geometry, const_cast<char**>(options.data()));
  if (layer && format == ExportFormat::GeoPackage)
    for (const auto& [key, text] : info.metadata) layer->SetMetadataItem(key.c_str(), text.c_str());
  return layer;
}

bool AddField(OGRLayer& layer, const char* name, OGRFieldType type) {
  OGRFieldDefn defn(name, type);
  return layer.CreateField(&defn) == OGRERR_NONE;
}

ExportFormat FormatOfPath(const std::string& path) {
  return EndsWithNoCase(path, ".geojson") || EndsWithNoCase(path, ".json") ? ExportFormat::GeoJson
                                                                          : ExportFormat::GeoPackage;
}

}  // namespace zph::gis
