// The formats of a results file, one row each in formats.cpp. The command
// line takes their names and extensions from here (and names them in its
// usage and its messages), a run opens the format's writer, a merge of
// shards its merged writer, and a large job's estimate asks its size; a
// year (`Kestrel year --results`) opens its statistics writer and a merge of
// a year's shards its merged statistics writer: a
// name or extension not in the table is no format. A new format is one file
// with its writer, its merged writer and its size, and one row.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "model/results/merged_statistics.h"
#include "model/results/merged_writer.h"
#include "model/results/placement.h"
#include "model/results/results_file.h"

namespace kestrel::results {

class YearFile;
struct YearInputs;

struct ResultsFormat {
  std::string_view name;       // as --results-format takes it: "json"
  std::string_view extension;  // of its files, in lower case: ".json"
  // The file written while a job runs (its temporary file made at once);
  // nullptr with `error` naming the file and the reason when it cannot be.
  // With a `placement` (the deck's NAME.prj, placement.h) the file carries
  // the job's coordinate system and origin.
  std::unique_ptr<ResultsFile> (*open)(const std::filesystem::path& path, std::string_view deckBytes,
                                       std::string* error, const Placement* placement);
  // The whole job's file, written from the JSON of its shards.
  std::unique_ptr<MergedWriter> (*openMerged)(std::ostream& out);
  // Its size in bytes, estimated from the counts before the job runs: the
  // part written once, and one report of `runs` runs (a group when more
  // than one), 0 runs for a dropped run.
  double (*headBytes)(double receptors, double links);
  double (*reportBytes)(int runs, double receptors, double links);
  // A year's statistics file, written when the year is done (its temporary
  // file made at once); nullptr with `error` when it cannot be.
  std::unique_ptr<YearFile> (*openStatistics)(const std::filesystem::path& path, const YearInputs& inputs,
                                              std::string* error);
  // The whole year's statistics, written from the JSON of its shards.
  std::unique_ptr<MergedStatistics> (*openMergedStatistics)(std::ostream& out);
};

// A link share with its separator, as the estimates count it: "0," for a
// far link, up to nine digits for a near one.
inline constexpr double kEstimatedShareChars = 4;

std::span<const ResultsFormat> ResultsFormats();
// By name, exactly; nullptr for none.
const ResultsFormat* FormatNamed(std::string_view name);
// By the extension of a file name, in any case; nullptr for none.
const ResultsFormat* FormatOfFile(std::string_view path);

// The names joined by `separator`: "json|csv", "json or csv".
std::string FormatNames(std::string_view separator);
// A file of every format joined by `separator`: "FILE.json or FILE.csv" for
// stem "FILE", ".json or .csv" for none.
std::string FormatFiles(std::string_view stem, std::string_view separator);

}  // namespace kestrel::results
