/*
 * Both functions let `draw` paint on a device and return the result from memory, without a file on
 * disk.
 */
#include "editor/app/picture_files.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace zph {

QByteArray PngBytes(QSize size, const DrawPicture& draw) {
  QImage image(size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgBytes(QSize size, const QString& title, const DrawPicture& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(title);
  QPainter painter(&svg);
  draw(painter);
  // Ending the painter completes the SVG text; before that the bytes are unfinished.
  painter.end();
  return bytes;
}

}  // namespace zph
