// A year's statistics file as Kestrel year writes it (--results FILE.json):
// the job, the meteorology and its counts of hours, the limits counted, and
// one row per receptor. Each statistic of concentration becomes a "report"
// the Results panel, the map and the GIS exports show as they show a run:
// the mean, the highest and second-highest 1-hour and 8-hour values, the
// highest 24-hour value and the 98th percentiles, a file of several years'
// design values and each year's statistics, and the exceedance counts of
// each limit. Statistic k of the table below is named as a GIS field by
// pollutant, unit and statistic ("co_ppm_1h_max2") and takes the first
// limit the year counted over its averaging period.
//
// ParseYearResults never throws; a file that is not complete JSON, not a
// year's statistics or lacks a key the editor reads is refused as a whole
// with a message naming the key and the receptor.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "editor/results/run_results.h"

namespace zph {

struct YearLimit {
  QString period;  // "1h", "8h", "24h", "year"
  double value = 0;
};

// What a year's receptor has beside its statistics: the times of its
// highest values and the links of its highest hour.
struct YearReceptor {
  int index = 0;  // in the deck
  QString name;
  QString max1hTime;  // "2010-07-09 08"; "" when there is none
  std::vector<std::pair<QString, float>> topLinks;  // of the highest hour, largest first
};

struct YearResults {
  QString deckSha256;
  QString metFormat, station, first, last;  // "2010-07-05 01"
  int computed = 0, calm = 0, missing = 0, dropped = 0;
  std::vector<YearLimit> limits;
  std::vector<YearReceptor> receptors;  // in the file's order
  ResultsFile reports;  // the statistics as reports, one per statistic
  QStringList columns;               // of the statistics' rows, in the file's order
  std::vector<QJsonObject> rows;     // one per receptor, as the file gives it

  const YearReceptor* Receptor(int index) const;
  // "161 hours computed, 3 calm, 4 missing, 0 dropped".
  QString HoursLine() const;
};

struct YearParse {
  std::optional<YearResults> year;
  QString error;
};

// `expectedDeck`: as ParseResults takes it.
YearParse ParseYearResults(const QByteArray& bytes, const QString& expectedDeck = QString());

// The statistics as Kestrel year writes them to FILE.csv: the columns in
// the file's order, one row per receptor (CR LF), each number the shortest
// text of its 32-bit value, a text quoted where it must be, nothing for null.
QByteArray StatisticsCsv(const YearResults& year);

}  // namespace zph
