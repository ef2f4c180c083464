/*
 * Feeds a file to a callback line by line from one reused buffer; `error` must not be null.
 */
#include "editor/platform/line_reader.h"

#include <QFile>

namespace zph::fileops {

bool ForEachLine(const QString& path, const std::function<bool(QByteArrayView)>& line, FileError* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = {static_cast<int>(file.error()), QStringLiteral("%1: %2").arg(path, file.errorString())};
    return false;
  }
  QByteArray buffer;
  while (!file.atEnd()) {
    buffer = file.readLine();
    // A blank line still holds its line end, so an empty buffer with an error means a failed read.
    if (buffer.isEmpty() && file.error() != QFileDevice::NoError) {
      *error = {static_cast<int>(file.error()), QStringLiteral("%1: %2").arg(path, file.errorString())};
      return false;
    }
    // The view is valid only during the call: the next read replaces the buffer.
    QByteArrayView text(buffer);
    if (text.endsWith('\n')) text.chop(1);
    if (text.endsWith('\r')) text.chop(1);
    if (!line(text)) break;
  }
  return true;
}

}  // namespace zph::fileops
