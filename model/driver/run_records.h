// The records of one run after its header, read into the run state as the
// header asks for them: traffic volumes, emission factors, intersection run
// records (each with its queue and the stop-line check) and meteorology
// (with its checks). Shared by the run loop and the year, whose deck's run
// gives the base traffic of every hour.
#pragma once

#include "model/deck/deck_reader.h"
#include "model/report/record_writer.h"
#include "model/state/state.h"

namespace kestrel {

class RunRecords {
 public:
  RunRecords(DeckReader& deck, RecordWriter& out, const Job& job, Run& run)
      : deck_(deck), out_(out), job_(job), run_(run) {}

  // Records 8b to 8d of the run whose header is on `headerLine`.
  void ReadTraffic(int headerLine);
  // Record 8e, checked, and what follows from it; without one (NEWMET 0)
  // the latest meteorology stays, with its bearing.
  void ReadMeteorology(int headerLine);
  // Record 8e's values only, unchecked (when NEWMET is not 0).
  void ReadMeteorologyValues();

 private:
  void ReadIntersectionRun(int p);

  DeckReader& deck_;
  RecordWriter& out_;
  const Job& job_;
  Run& run_;
  bool metRead_ = false;
  bool intersectionsRead_ = false;
};

// After the meteorology of a run is in the run state: the ambient value of
// nitrogen dioxide, its reaction rate, the saved bearing.
void SettleMeteorology(const Job& job, Run& run);

}  // namespace kestrel
