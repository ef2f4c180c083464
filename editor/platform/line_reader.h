// A text file read a line at a time, without holding it whole: a year's
// table of hours may run to hundreds of megabytes.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

#include "editor/platform/platform.h"

namespace zph::fileops {

// Calls `line` with each line, its line end (LF or CR LF) taken off, until
// it returns false or the file ends. False with `error` set when the file
// cannot be opened or read.
bool ForEachLine(const QString& path, const std::function<bool(QByteArrayView line)>& line, FileError* error);

}  // namespace zph::fileops
