// Polylines as straight links: a road of n distinct vertices gives n - 1
// links, one per segment. Simplification removes interior vertices, the
// straightest first (the smallest distance from the chord between its
// neighbours), merging near-collinear segments into one link.
#pragma once

#include <vector>

#include "editor/gis/vector_layer.h"

namespace zph::gis {

using Polyline = std::vector<Vertex>;

// The line without consecutive repeated vertices.
Polyline WithoutRepeats(const Polyline& line);

double Length(const Polyline& line);

// Number of segments of all lines.
int SegmentCount(const std::vector<Polyline>& lines);

// Distance of `p` from the segment a-b.
double DistanceToSegment(Vertex p, Vertex a, Vertex b);

// Removes interior vertices, the straightest first, while one lies within
// `tolerance` of its neighbours' chord, and then, when `maxSegments` >= 0,
// while the lines hold more than `maxSegments` segments. Ends are kept.
// Returns false when even the ends alone make more than `maxSegments`.
bool Simplify(std::vector<Polyline>& lines, double tolerance, int maxSegments);

}  // namespace zph::gis
