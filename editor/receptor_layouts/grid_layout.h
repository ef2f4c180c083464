// A regular grid of receptors over a rectangle: rows and columns `spacing`
// apart starting at the rectangle's lower left corner, as many as fit inside
// it (a corner on the far edge counts), all at one height. Job units.
// Receptors are named "G<row>-<column>", row 1 at the bottom.
#pragma once

#include <string>
#include <vector>

#include "editor/gis/job_additions.h"

namespace zph::layouts {

struct GridLayout {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // any two opposite corners
  double spacing = 0, height = 0;
};

// Columns and rows; 0 when the spacing is not positive.
int GridColumns(const GridLayout& g);
int GridRows(const GridLayout& g);

std::vector<gis::NewReceptor> GridReceptors(const GridLayout& g);

// Why the layout cannot be added to `job`, or "": spacing, room in the job,
// positions the report can print, the height the editor accepts.
std::string GridProblem(const GridLayout& g, const JobModel& job);

}  // namespace zph::layouts
