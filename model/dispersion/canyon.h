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
// kept must have the wind along the link: within one degree the wind is
// snapped onto the link axis (lr.theta, and outcome.snappedBearing for the
// caller to keep in the run for the rest of it), otherwise `outcome` becomes
// kCanyonBearing. The run is not changed.
bool ClassifyCanyonPair(const Job& job, const Run& run, int j, LinkRun& lr, int i,
                        const PairFrame& pf, Results& results, RunOutcome& outcome);

// Reflections of one element at the walls: pass 1 uses the element's own
// crosswind offset, and each further pass an image of it.
//
// The walls stand where the deck puts them, right and left looking from end 1
// to end 2, whichever way the wind blows. The crosswind offset is positive on
// the left of the wind's direction: with the wind from end 2 to end 1 that is
// the right wall's side (walls at +Wr and -Wl), with the wind from end 1 to
// end 2 (the frame mirrored) the left wall's (walls at +Wl and -Wr). Either
// way a two-wall series starts at the wall on the positive side, so a link
// gives the same images as the link with its ends and its widths swapped.
struct ImageSeries {
  float positiveWall = 0;  // the wall on the positive side (0: none)
  float negativeWall = 0;  // the wall on the negative side (0: none)
  float yo0 = 0;           // the element's own offset
  float yo = 0;            // offset of the current pass
  int series = 1;          // two walls: 1 starts at the positive wall, 2 at the negative
  bool nextPositive = true;  // two walls: the wall the next image is taken at
  int passes = 0;          // passes of the current series
};

// `mirrored`: the pair's frame is mirrored (the wind blows from end 1 to end 2).
void StartImages(ImageSeries& s, const LinkRun& lr, bool mirrored, float yo0);

// After a pass (in range or not), sets s.yo to the next image and returns
// true, or returns false when the passes are finished.
bool NextImage(bool lastInRange, ImageSeries& s);

}  // namespace kestrel
