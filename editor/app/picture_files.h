// A picture drawn by `draw` into a painter of `size` pixels, as the bytes
// of a PNG image (white where nothing is drawn) or of an SVG drawing with
// `title`: what the map and the plots export.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace zph {

using DrawPicture = std::function<void(QPainter& painter)>;

QByteArray PngBytes(QSize size, const DrawPicture& draw);
QByteArray SvgBytes(QSize size, const QString& title, const DrawPicture& draw);

}  // namespace zph
