// A results file as Kestrel writes it beside its report (--results FILE):
// the job's receptors and links, then one entry per report (a run or a run
// group) with every receptor's total concentration, ambient part, worst wind
// bearing where searched, and each link's share.
//
// The file is read in one pass that keeps what the map and the table show
// (every receptor's values in every report) and only the place of each
// receptor's link shares: those are read from the file's bytes when they are
// asked for (Shares), so a job of a thousand links costs a thousand times
// less than it would read whole. Keys are found by name, in any order;
// keys the editor does not know are passed over.
//
// Contract in short:
//  - ParseResults never throws; a file that is not complete JSON, was written
//    by another program, or lacks a key the editor draws from is refused as a
//    whole with a message naming the key and where it is missing. No partial
//    results come back: a map never shows half a run.
//  - Numbers are the 32-bit values the model computed (the file holds the
//    shortest text that reads back to each); a number the model could not
//    give (null in the file) is NaN here. A group's receptors have no
//    ambient value (each of its runs has its own) and no link shares.
//  - An `expectedDeck` SHA-256 (hex), when given, must equal the file's
//    deck.sha256: results of another deck are refused.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QJsonObject;

namespace zph {

class JsonReader;

struct ResultsRun {
  int index = 0;
  QString name;
};

struct ResultsReceptor {
  int index = 0;
  QString name;
  float x = 0, y = 0, z = 0;
  float concentration = 0;
  std::optional<float> ambient;  // none for a run group
  std::optional<float> bearing;  // worst-case and hybrid reports only
  // Where its link shares lie in the file (ResultsFile::Shares reads them):
  // the byte offset of the list and its length, 0 for a group.
  std::size_t sharesAt = 0;
  int shareCount = 0;
};

struct ResultsReport {
  QString kind;  // "standard", "worst-case", "multi-run", "hybrid"
  std::vector<ResultsRun> runs;  // one for a run, several for a group
  QString unit;
  std::vector<ResultsReceptor> receptors;
  // A year's statistic shown as a report (year/year_results.h): its column
  // in the statistics file ("second_1h"), its name, its field name in GIS
  // exports and the limit the year counted it against. Empty for a run or
  // a run group, whose limit comes from the user's limit values.
  QString statistic, statisticTitle, fieldName;
  std::optional<double> statisticLimit;
  bool IsStatistic() const { return !statistic.isEmpty(); }

  bool WorstCase() const { return kind == QLatin1String("worst-case") || kind == QLatin1String("hybrid"); }
  int Hours() const { return static_cast<int>(runs.size()); }
  // "1 Hour 1" for one run, "2 Runs 1-8" for a group: the report's number
  // (1-based, `number`) and what it covers, as the selector lists it.
  QString Label(int number) const;
  // What it covers without its number: "Hour 1", "Runs 1-8".
  QString Title() const;
  // The receptor of this report with input index `index`, or nullptr.
  const ResultsReceptor* Receptor(int index) const;
};

struct ResultsLink {
  int index = 0;
  QString name;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ResultsFile {
  // The share of each link (1, 2, ...) at receptor `r` of one of this
  // file's reports; empty for a group. A number the model could not give
  // is NaN.
  std::vector<float> Shares(const ResultsReceptor& r) const;

  QString program, version, deckSha256;
  QString title;
  QString pollutantName;
  int pollutantType = 0;
  QString unit;        // "PPM" or "UG/M**3", as printed
  QString lengthUnit;  // "m", "ft", ...
  std::vector<ResultsLink> links;
  std::vector<ResultsReport> reports;

  // The file's bytes, kept for Shares: a mapped file or a copy in memory.
  std::shared_ptr<const void> source;
  std::string_view bytes;
};

struct ResultsParse {
  std::optional<ResultsFile> file;
  QString error;  // why not, when !file
};

ResultsParse ParseResults(const QByteArray& bytes, const QString& expectedDeck = QString());
// The same over bytes that `source` keeps alive (a mapped file).
ResultsParse ParseResults(std::shared_ptr<const void> source, std::string_view bytes,
                          const QString& expectedDeck = QString());

// The head a results file and a year's statistics both begin with: the
// program (Kestrel), its version, the deck's fingerprint, the title, the
// pollutant and the length unit, read into `file`; faults go to `r`.
void ReadResultsHead(JsonReader& r, const QJsonObject& top, ResultsFile& file);

// The SHA-256 of the deck's bytes in lower-case hex, as the file records it.
QString DeckSha256(const QByteArray& deck);

}  // namespace zph
