// The job part of the deck: title, pollutant, site line, receptors and
// links, converted to metres and checked as they are read. A refused deck
// throws InputError or, after its message records, FatalStopRequest.
// The counts are checked against `limits`; a large job's tables are sized
// to the deck's counts as soon as they are known.
#pragma once

#include "model/deck/deck_reader.h"
#include "model/state/state.h"
#include "model/report/record_writer.h"

namespace kestrel {

void ReadJob(DeckReader& deck, RecordWriter& out, Job& job, const Limits& limits = kClassicLimits);

}  // namespace kestrel
