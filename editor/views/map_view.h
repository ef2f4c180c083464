// The map of the Receptor Positions page as the commands see it: the job
// drawn with the results over it, another job shown in its place while a
// layout is being chosen, and where the user clicks on it. Map units are
// the job's, Y up; pixels are the picture's.
#pragma once

#include <QPointF>

#include <functional>
#include <optional>

#include "editor/map/map_overlay.h"

namespace zph {

class JobModel;

class MapView {
 public:
  // The job, with the overlay over it when one is set; a failure is reported
  // in the window's error box.
  virtual void DrawMap() = 0;
  // `job` in place of the window's job until the next DrawMap.
  virtual void DrawPreview(const JobModel& job) = 0;
  // What DrawMap puts over the job; nullopt for the geometry only.
  virtual void SetOverlay(std::optional<MapOverlay> overlay) = 0;
  virtual QPointF ToPixel(QPointF point) const = 0;
  // Told of a left click without a drag, in map units; empty: no one is.
  virtual void OnMapClicked(std::function<void(double x, double y)> clicked) = 0;

 protected:
  ~MapView() = default;
};

}  // namespace zph
