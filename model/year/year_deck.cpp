/*
 * Reads the deck in a fixed order: the job, the text of the job part, the table sizes that follow
 * from the job, then the single run. The record readers need a report to write to, so they get a
 * string stream that is discarded. Both ways they stop, InputError and FatalStopRequest, leave as
 * YearRefused.
 */
#include "model/year/year_deck.h"

#include <sstream>

#include "model/deck/deck_reader.h"
#include "model/driver/job_reader.h"
#include "model/driver/messages.h"
#include "model/driver/run_records.h"
#include "model/report/record_writer.h"
#include "model/state/sizing.h"

namespace kestrel::year {
namespace {

// The bytes of the first `lines` lines, line ends included.
std::string FirstLines(std::string_view bytes, int lines) {
  // A last line without a line end is taken whole, and asking for more lines than there are gives
  // all the bytes.
  std::size_t end = 0;
  for (int k = 0; k < lines && end < bytes.size(); ++k) {
    const std::size_t next = bytes.find('\n', end);
    end = next == std::string_view::npos ? bytes.size() : next + 1;
  }
  return std::string(bytes.substr(0, end));
}

void ReadBaseRun(DeckReader& deck, RecordWriter& out, YearDeck& year) {
  if (!deck.TryReadRecord(RecordKind::kRunHeader))
    deck.Fail(RecordKind::kRunHeader, "THE DECK OF A YEAR NEEDS ONE STANDARD RUN: ITS TRAFFIC IS EVERY HOUR'S BASE.");
  // Kept now, because reading further records moves the deck's line number.
  const int headerLine = deck.lineNumber();
  Run& run = year.base;
  const int RTYP = deck.Digit(1);
  // An RTYP of 0 passes as well and is stored as 1.
  if (RTYP > 1)
    deck.Fail(RecordKind::kRunHeader, "RTYP= " + std::to_string(RTYP) +
                                          ": THE RUN OF A YEAR'S DECK IS A STANDARD RUN (RTYP 1); EVERY HOUR IS ONE.");
  run.RTYP = 1;
  run.NEWVPH = deck.Digit(2);
  run.NEWEF = deck.Digit(3);
  run.NEWINT = deck.Digit(4);
  run.NEWMET = deck.Digit(5);
  run.RUNNAME.Assign(deck.Columns(6, 12));
  RunRecords records(deck, out, year.job, run);
  records.ReadTraffic(headerLine);
  // Read to get past the record, so that the check for a second run header looks at what follows
  // it.
  if (run.NEWMET != 0) records.ReadMeteorologyValues();
  if (deck.TryReadRecord(RecordKind::kRunHeader))
    deck.Fail(RecordKind::kRunHeader, "THE DECK OF A YEAR HOLDS ONE RUN; THE METEOROLOGY FILE GIVES ITS HOURS.");
}

}  // namespace

YearDeck ReadYearDeck(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  std::ostringstream report;
  RecordWriter out(report);
  DeckReader deck(in);
  YearDeck year;
  try {
    ReadJob(deck, out, year.job, kLargeLimits);
    // Must come straight after ReadJob, while the line number is still that of the job's last
    // line.
    year.jobText = FirstLines(bytes, deck.lineNumber());
    // Needed by SizeRunTables alone; the tables kept are those of year.base.
    Results results;
    ReportState state;
    SizeRunTables(year.job, year.base, results, state);
    ReadBaseRun(deck, out, year);
  } catch (const InputError& e) {
    throw YearRefused(e.Text());
  } catch (const FatalStopRequest& stop) {
    throw YearRefused(stop.message);
  }
  return year;
}

}  // namespace kestrel::year
