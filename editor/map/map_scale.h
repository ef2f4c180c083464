// The arithmetic of the link/receptor map, apart from any widget: the area to
// show (every receptor and link end in use, or the zoom rectangle), the user
// scale that fits it into the picture with Y pointing up, and the receptor
// marker size.
//
// The area is centred with a 10% margin on its tighter axis and the
// picture's proportions are kept. An area of no width (links and receptors
// on one north-south line) takes its height as its width, one of no height
// its width as its height, and a single point 1/1.2 units each way, so a
// straight road shows as a road, not as a line stretched across the picture.
#pragma once

#include <QString>

#include <optional>

namespace zph {

class JobModel;

struct MapExtent {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  double W() const { return xmax - xmin; }
  double H() const { return ymax - ymin; }
  // The rectangle between two corners given in any order.
  static MapExtent Between(double x1, double y1, double x2, double y2);
};

// The smallest rectangle holding every receptor and both ends of every link
// in use; nullopt when no receptor or link is in use.
std::optional<MapExtent> JobExtent(const JobModel& job);

struct MapScale {
  double left = 0, top = 0;      // user coordinates of the picture's top-left
  double width = 1, height = -1; // negative height: Y grows upwards
  double marker = 0.01;          // d, half the side of a receptor square

  // Fits `area` into a picture of the given outer size (any unit).
  static MapScale Fit(const MapExtent& area, double pictureWidth, double pictureHeight);

  double K() const { return height / width; }
  // Pixel position (fractions allowed) to user coordinates and back.
  double UserX(double px, double pictureWidth) const { return left + px * width / pictureWidth; }
  double UserY(double py, double pictureHeight) const { return top + py * height / pictureHeight; }
  double PixelX(double x, double pictureWidth) const { return (x - left) * pictureWidth / width; }
  double PixelY(double y, double pictureHeight) const { return (y - top) * pictureHeight / height; }
};

// "X = 12.5 m    Y = -3.0 m": the pointer read-out under the map, in plain
// numbers with one decimal and the job's length unit.
QString CoordinateText(double x, double y, const QString& unit = QString());

// The job's length unit as the map writes it: "m", "ft", or "" for another
// scale factor.
QString LengthUnitText(float scale);

}  // namespace zph
