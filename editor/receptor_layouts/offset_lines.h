// Near-road receptors: for each chosen link and each offset, a line of
// receptors parallel to the link on both sides, `offset` from its centre
// line (or, with `fromEdge`, beyond the edge of its mixing zone: half its
// width further out), `spacing` apart along it. The points are centred on the link's
// length (a 100 m link at 30 m spacing gets points at 5, 35, 65 and 95 m),
// so the pattern is the same whichever end the link starts at. Job units.
// A point on another road (inside the mixing zone of another link in use,
// as where two roads meet) is left out; the others keep their numbers.
// Names: the link's letter, R or L (right or left looking from end 1 to
// end 2), the offset, then the point's number: "AR25-3".
#pragma once

#include <string>
#include <vector>

#include "editor/gis/job_additions.h"

namespace zph::layouts {

struct OffsetLayout {
  std::vector<int> links;       // slots
  std::vector<double> offsets;  // from the link's centre line, > 0
  double spacing = 0, height = 0;
  bool fromEdge = false;         // offsets beyond the mixing zone's edge
};

std::vector<gis::NewReceptor> OffsetReceptors(const JobModel& job, const OffsetLayout& layout);

// Why the layout cannot be added, or "".
std::string OffsetProblem(const OffsetLayout& layout, const JobModel& job);

// Offsets typed as "5, 10, 25 50": numbers separated by blanks, commas or
// semicolons. `ok` false (and nothing) when one is not a positive number.
std::vector<double> ParseOffsets(const std::string& text, bool* ok);

}  // namespace zph::layouts
