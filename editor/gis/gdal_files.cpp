/*
 * Puts a finished file in place of an old one in a fixed order: write beside it, flush, rename,
 * flush the folder. WriteWhole does this for any writer; WriteVectorFile supplies one that creates
 * a GDAL dataset, lets the caller fill it and closes it before the flush.
 */
#include "editor/gis/gdal_files.h"

#include <QFileInfo>
#include <QString>

#include <gdal_priv.h>

#include <cstdio>
#include <memory>

#include "editor/gis/gdal_session.h"
#include "editor/platform/disk_sync.h"

namespace zph::gis {

void DatasetCloser::operator()(GDALDataset* ds) const { GDALClose(ds); }

std::string BaseOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const auto dot = path.find_last_of('.');
  // A dot counts only after the last slash, so "/a.b/roads" has no extension and comes back whole.
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

std::string PartPath(const std::string& path) {
  const std::string base = BaseOf(path);
  return base + ".part" + path.substr(base.size());
}

bool WriteWhole(const std::string& path, const std::function<bool(const std::string&, std::string*)>& write,
                std::string* error) {
  const QFileInfo target(QString::fromStdString(path));
  if (target.exists() && !target.isFile()) {
    *error = "a file of that name exists and is not an ordinary file";
    return false;
  }
  const std::string part = PartPath(path);
  // Clears what an interrupted earlier run may have left under the temporary name.
  std::remove(part.c_str());
  bool ok = write(part, error);
  const QString partName = QString::fromStdString(part);
  // The flush comes before the rename; otherwise a crash could leave the target's name on data
  // that never reached the disk.
  if (ok && !fileops::SyncFileToDisk(partName)) {
    *error = "the file cannot be flushed to the disk";
    ok = false;
  }
  if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
    *error = "the file cannot replace the one of that name";
    ok = false;
  }
  if (!ok) {
    std::remove(part.c_str());
    return false;
  }
  fileops::SyncFolderToDisk(target.absolutePath());
  return true;
}

bool WriteVectorFile(const char* driverName, const std::string& path,
                     const std::function<bool(GDALDataset&, std::string*)>& fill, std::string* error) {
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
  if (!driver) {
    *error = std::string("GDAL has no ") + driverName + " driver";
    return false;
  }
  return WriteWhole(
      path,
      [&](const std::string& part, std::string* e) {
        // Zero width, height and bands make a dataset for vector layers alone.
        std::unique_ptr<GDALDataset, DatasetCloser> ds(driver->Create(part.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!ds) {
          *e = QuietGdal::LastError("the file cannot be created");
          return false;
        }
        // Forgets errors from before the filling, so the check below sees only those of the fill
        // and the flush, including ones `fill` did not notice.
        CPLErrorReset();
        bool ok = fill(*ds, e);
        ds->FlushCache();
        if (ok && CPLGetLastErrorType() >= CE_Failure) {
          *e = QuietGdal::LastError("the file cannot be written");
          ok = false;
        }
        ds.reset();  // closed here: the GeoJSON driver writes its last bytes on close
        return ok;
      },
      error);
}

}  // namespace zph::gis
