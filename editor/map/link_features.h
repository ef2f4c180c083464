// What the map draws beside a link besides its line: the canyon or bluff
// walls at their mixing widths, MIXWA on the right-hand side and MIXWB on
// the left looking from end 1 to end 2, as the model places them; and for an
// intersection approach its stop line and the longest queue of the job's
// runs, 7 m a queued vehicle back from the stop line.
#pragma once

#include <QPainter>
#include <QSizeF>

namespace zph {

class JobModel;
struct MapScale;

void DrawLinkFeatures(QPainter& p, const MapScale& scale, QSizeF size, const JobModel& job);

// The longest queue of link slot l over runs 1..NRUNS, in the job's length unit.
double LongestQueue(const JobModel& job, int l);

}  // namespace zph
