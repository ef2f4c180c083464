// What a large job will write and how long it will take, estimated before
// it computes anything from the deck's outline: its counts and its run
// units, read without computing. The report's size follows from the widths
// of its records, the results file's as its format estimates it (a link
// share taken at four characters: shares of far links print as 0), the time from a cost
// per receptor-link walk measured on generated corridor decks (a worst-case
// search costs some 70 walks) plus the writing. Estimates: the time depends
// on the geometry and the machine, the results' size on how many shares are 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/results/formats.h"
#include "model/state/run_options.h"

namespace kestrel::cli {

struct JobEstimate {
  int receptors = 0, links = 0, runs = 0;  // of the deck
  double reportBytes = 0;   // 0 when no report is written (a shard)
  double resultsBytes = 0;  // 0 when no results file is written
  double seconds = 0;
  int threads = 1;  // that compute it: one for the standard runs of a job with a canyon link
  // The share of the computation done once run k (1-based) has been read:
  // doneAfter[k], with doneAfter[0] = 0 and doneAfter[runs] = 1.
  std::vector<double> doneAfter;
};

// Outlines `deck` and estimates a run of it with `options` (their run and
// receptor ranges and thread count), writing a report when `report` and a
// results file of `format` (nullptr for none). False when the deck cannot
// be outlined: it is then refused by its run.
bool EstimateJob(std::string_view deck, const RunOptions& options, bool report, const results::ResultsFormat* format,
                 JobEstimate* estimate);

// "Kestrel: large job of 10000 receptors, 2000 links and 8784 runs: report
// about 1.4 TB, results about 710 GB, time about 3.5 h on 15 threads"
std::string EstimateLine(const JobEstimate& estimate);

// "1.6 TB", "720 GB", "12 kB", "512 B": two significant digits.
std::string SizeText(double bytes);
// "under a second", "40 s", "12 min", "3.5 h" (up to 48 h), "3.0 days".
std::string DurationText(double seconds);

}  // namespace kestrel::cli
