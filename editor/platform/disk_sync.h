// Flushing a file, and the folder that names it, to the disk: a file
// renamed into place after both survives a power cut whole, as the old one
// or the new one. Used where a library (GDAL) writes the file itself.
#pragma once

#include <QString>

namespace zph::fileops {

// False when the file or folder cannot be opened or the system refuses.
bool SyncFileToDisk(const QString& path);
bool SyncFolderToDisk(const QString& folder);

}  // namespace zph::fileops
