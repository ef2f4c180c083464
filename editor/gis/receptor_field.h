// One value at each receptor of the chosen report or statistic, with the
// band edges of the map's legend: what contour layers and rasters are made
// of. Positions are in the job's plane (its length unit from its origin).
#pragma once

#include <string>
#include <vector>

#include "editor/gis/vector_layer.h"

namespace zph::gis {

struct ReceptorField {
  std::string name;   // the value's field name ("co_ppm_1h_max2", "hour_1")
  std::string title;  // what it is, for people ("Second-highest 1-hour")
  std::string unit;   // "ppm", "ug/m3"
  std::vector<Vertex> points;  // one per receptor, job units
  std::vector<double> values;  // one per receptor; NaN where none
  std::vector<double> edges;   // band edges, ascending, the lowest first
};

}  // namespace zph::gis
