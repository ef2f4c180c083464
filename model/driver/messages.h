// The message records of the model's checks, written through the report's
// record writer. A fatal check throws FatalStopRequest after its records;
// RunKestrel then writes the stop line and ends with status 1.
#pragma once

#include <string>

#include "model/state/state.h"
#include "model/report/record_writer.h"

namespace kestrel {

// `message` is the first line of why, for summaries outside the report.
struct FatalStopRequest {
  std::string message;
};

[[noreturn]] void StopPollutantType(RecordWriter& out);
[[noreturn]] void StopAltitude(RecordWriter& out, float ALT);
[[noreturn]] void StopIntersectionPollutant(RecordWriter& out);
[[noreturn]] void StopLinkLength(RecordWriter& out);
[[noreturn]] void StopSourceHeight(RecordWriter& out);
// Link number 1-based; the three lengths in the echoed length unit.
[[noreturn]] void StopStopLine(RecordWriter& out, int link, float STPL, float LQU, float LDCL);
[[noreturn]] void StopCanyonWorstCase(RecordWriter& out, int RTYP);
[[noreturn]] void StopCanyonBearing(RecordWriter& out, float windBearing, float linkBearing,
                                    const FixedText<12>& RUNNAME);
[[noreturn]] void StopEndOfFile(RecordWriter& out);
// The run drop: the program goes on.
// Returns the message as one line.
std::string WindSpeedDropped(RecordWriter& out, float U, int CLAS, const FixedText<12>& RUNNAME);

}  // namespace kestrel
