// Canyon and bluff links: a road beside one wall or between two. The wind is
// forced along the road, receptors outside a wall are omitted, and the plume
// is reflected at the walls as image sources.
#pragma once

#include "model/dispersion/element_contribution.h"

namespace kestrel {

// Per link and run: canyon links cannot take part in a worst-case search.
RunOutcome CheckCanyonLink(const Run& run, int j);

// Per receptor-link pair, once the unsigned distance pf.D and pf.t0 are known:
// sets the pair's mark and returns whether the walk is to run. A pair that is
// kept must have the wind along the link: within one degree the run's bearing
// is snapped onto the link axis (and stays so for the rest of the run),
// otherwise `outcome` becomes kCanyonBearing.
bool ClassifyCanyonPair(const Job& job, Run& run, int j, LinkRun& lr, int i,
                        const PairFrame& pf, Results& results, RunOutcome& outcome);

// Reflections of one element at the walls: pass 1 uses the element's own
// crosswind offset, and each further pass an image of it.
struct ImageSeries {
  float yo0 = 0;          // the element's own offset
  float yo = 0;           // offset of the current pass
  int series = 1;         // two walls: 1 starts at the right wall, 2 at the left
  bool nextRight = true;  // two walls: the wall the next image is taken at
  int passes = 0;         // passes of the current series
};

void StartImages(ImageSeries& s, float yo0);

// After a pass (in range or not), sets s.yo to the next image and returns
// true, or returns false when the passes are finished.
bool NextImage(const LinkRun& lr, bool lastInRange, ImageSeries& s);

}  // namespace kestrel
