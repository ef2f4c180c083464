// GIS files written whole or not at all. GDAL writes a temporary file
// beside the target ("roads.part.gpkg": the driver still sees its
// extension); it is flushed to the disk and renamed over the target only
// when complete, then the folder is flushed. On any failure the temporary
// file is removed and the target is left as it was. A target that exists
// and is not an ordinary file (a folder, a device) is refused.
#pragma once

#include <functional>
#include <string>

class GDALDataset;

namespace zph::gis {

// The path without its extension ("/a/roads.gpkg" -> "/a/roads").
std::string BaseOf(const std::string& path);
// "roads.gpkg" -> "roads.part.gpkg".
std::string PartPath(const std::string& path);

// `write` makes the file at the temporary path it is given and closes it.
// False with `error` set (without the file's name) when anything failed.
bool WriteWhole(const std::string& path, const std::function<bool(const std::string& part, std::string* error)>& write,
                std::string* error);

// A vector file of GDAL's `driverName` ("GPKG", "GeoJSON"), filled by `fill`.
bool WriteVectorFile(const char* driverName, const std::string& path,
                     const std::function<bool(GDALDataset& dataset, std::string* error)>& fill, std::string* error);

// GDAL's dataset closed when it goes.
struct DatasetCloser {
  void operator()(GDALDataset* ds) const;
};

}  // namespace zph::gis
