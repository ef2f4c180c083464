/*
 * Turns the JSON of a year's statistics into YearResults and writes its rows out again as CSV.
 * ParseYearResults checks the head first, then lets the first row decide the concentration
 * columns; each column becomes one report, and each receptor row adds one cell to every report. A
 * JsonReader carries the failure state from step to step, and a result is handed over only if it
 * is still ok at the end. The raw bytes are scanned a second time for the column order that the
 * CSV needs.
 */
#include "editor/year/year_results.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

#include "editor/results/json_reader.h"
#include "editor/results/json_scanner.h"
#include "editor/results/results_csv.h"
#include "editor/results/value_names.h"

namespace zph {
namespace {

// The statistics of concentration, in the order the selector lists them:
// the file's column, its name, its part of a field name, its period.
struct Statistic {
  const char* column;
  const char* title;
  const char* field;
  const char* period;
};

// An entry whose column is not in the file's first row is passed over. The column text must equal
// the file's key, while the field text becomes part of the report's field name.
constexpr Statistic kStatistics[] = {
    {"mean", "Mean", "mean", "year"},
    {"max_1h", "Highest 1-hour", "1h_max", "1h"},
    {"second_1h", "Second-highest 1-hour", "1h_max2", "1h"},
    {"max_8h", "Highest 8-hour", "8h_max", "8h"},
    {"second_8h", "Second-highest 8-hour", "8h_max2", "8h"},
    {"max_24h", "Highest 24-hour", "24h_max", "24h"},
    {"p98_24h", "98th percentile of 24-hour", "24h_p98", "24h"},
    {"p98_daily_max_1h", "98th percentile of daily maximum 1-hour", "1h_dmax_p98", "1h"},
};

// Kept apart from the table above because that one is repeated for every single year, while these
// are added once, without a year.
constexpr Statistic kDesignValues[] = {
    {"design_p98_daily_max_1h", "Design value: 98th percentile of daily maximum 1-hour", "1h_dmax_p98_design", "1h"},
    {"design_second_1h", "Design value: second-highest 1-hour", "1h_max2_design", "1h"},
    {"design_second_8h", "Design value: second-highest 8-hour", "8h_max2_design", "8h"},
};

// What an exceedance counts over each period.
QString CountedUnit(const QString& period) {
  if (period == QLatin1String("1h")) return QStringLiteral("hours");
  if (period == QLatin1String("8h")) return QStringLiteral("8-hour averages");
  if (period == QLatin1String("24h")) return QStringLiteral("days");
  // The period "year" ends up here, as would any text not tested above.
  return QStringLiteral("years");
}

QString PeriodWords(const QString& period) {
  if (period == QLatin1String("1h")) return QStringLiteral("1 hour");
  if (period == QLatin1String("8h")) return QStringLiteral("8 hours");
  if (period == QLatin1String("24h")) return QStringLiteral("24 hours");
  return QStringLiteral("a year");
}


// One column found in the file. The key finds the value in a row; the field is the whole name with
// prefix and year, unlike the part held in Statistic.
struct Column {
  QString key, title, field, period;
  bool count = false;  // an exceedance count
};

// The columns of concentration statistics and counts this file holds, from
// its first row: those of the table, each limit's count, the design values
// and every year's of them.
std::vector<Column> ColumnsOf(const QJsonObject& first, const QString& prefix) {
  std::vector<Column> columns;
  // For the year key "y2010_" the mean is looked up as "y2010_mean" and titled "2010: Mean". With
  // an empty year key it is plain "mean".
  const auto add = [&](const Statistic& s, const QString& yearKey, const QString& yearTitle) {
    const QString key = yearKey + QLatin1String(s.column);
    if (first.contains(key))
      columns.push_back({key, yearTitle + QLatin1String(s.title), prefix + yearKey + QLatin1String(s.field),
                         QLatin1String(s.period)});
  };
  // "y2010_exceedances_1h_188" splits into the year key "y2010_", the period "1h" and the value
  // "188". Without a year the first part is empty, which equals the empty key of the first addYear
  // call.
  static const QRegularExpression exceedance(QStringLiteral("^(y\\d{4}_)?exceedances_(1h|8h|24h|year)_(.+)$"));
  const auto addYear = [&](const QString& yearKey, const QString& yearTitle) {
    for (const Statistic& s : kStatistics) add(s, yearKey, yearTitle);
    for (const QString& key : first.keys()) {
      const auto m = exceedance.match(key);
      // Without the year test each call would take the counts of all years, and they would be
      // listed again under every year.
      if (!m.hasMatch() || m.captured(1) != yearKey) continue;
      const QString period = m.captured(2), value = m.captured(3);
      columns.push_back({key, yearTitle + QStringLiteral("Exceedances of %1 over %2").arg(value, PeriodWords(period)),
                         prefix + yearKey + period + QStringLiteral("_over_") + CleanName(value), period, true});
    }
  };
  addYear(QString(), QString());
  for (const Statistic& s : kDesignValues) add(s, QString(), QString());
  static const QRegularExpression yearly(QStringLiteral("^y(\\d{4})_mean$"));
  // A year is known by its mean: without "y2010_mean", the other columns of 2010 are not listed.
  // The keys come sorted, so the years go upwards.
  for (const QString& key : first.keys())
    if (const auto m = yearly.match(key); m.hasMatch())
      addYear(QStringLiteral("y%1_").arg(m.captured(1)), QStringLiteral("%1: ").arg(m.captured(1)));
  return columns;
}

// The members of the first row in the order the file writes them (a
// QJsonObject keeps them sorted).
QStringList ColumnOrder(const QByteArray& bytes) {
  QStringList columns;
  JsonScanner s(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  if (!s.Open('{')) return columns;
  while (s.More('}')) {
    // Other members are skipped together with their values, which brings the scanner to the next
    // key.
    if (s.Key() != "statistics") {
      s.Skip();
      continue;
    }
    // Each test needs the one before it: the array opens, it has an element, and that element is
    // an object. An empty array thus yields no columns.
    if (s.Open('[') && s.More(']') && s.Open('{'))
      while (s.More('}')) {
        columns << QString::fromStdString(s.Key());
        s.Skip();
      }
    // One row is enough for the order, so the scan stops here and leaves the rest of the bytes
    // unread.
    break;
  }
  // A failed scan gives an empty list rather than a partial one; ParseYearResults sees the wrong
  // count and refuses the file.
  return s.ok() ? columns : QStringList();
}

}  // namespace

// Writes the header and then the rows, each following year.columns, with CR LF after every line.
QByteArray StatisticsCsv(const YearResults& year) {
  QByteArray out = year.columns.join(QLatin1Char(',')).toUtf8() + "\r\n";
  for (const QJsonObject& row : year.rows) {
    QStringList fields;
    for (const QString& column : year.columns) {
      const QJsonValue v = row.value(column);
      if (v.isString()) fields << CsvField(v.toString());
      else if (v.isDouble()) fields << FloatText(static_cast<float>(v.toDouble()));
      else fields << QString();
    }
    out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
  }
  return out;
}

// Searches by the receptor's own index, not its place in the vector. The pointer is null when none
// matches, and holds while the vector is left unchanged.
const YearReceptor* YearResults::Receptor(int index) const {
  for (const YearReceptor& r : receptors)
    if (r.index == index) return &r;
  return nullptr;
}

QString YearResults::HoursLine() const {
  return QStringLiteral("%1 hours computed, %2 calm, %3 missing, %4 dropped").arg(computed).arg(calm).arg(missing).arg(dropped);
}

YearParse ParseYearResults(const QByteArray& bytes, const QString& expectedDeck) {
  YearParse out;
  QJsonParseError parse;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    out.error = QStringLiteral("the statistics file is incomplete or damaged (%1 at byte %2)")
                    .arg(parse.errorString())
                    .arg(parse.offset);
    return out;
  }
  JsonReader r;
  const QJsonObject top = r.Object(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), QString());
  // A file without a kind is refused as well, since the missing member reads as empty text.
  if (r.ok() && top.value(QStringLiteral("kind")).toString() != QLatin1String("year"))
    r.Fail(QString(), QStringLiteral("it holds no year's statistics"));
  YearResults year;
  ResultsFile& file = year.reports;
  // This has to come first: the job check just below and the field name prefix further down use
  // what it puts into the file head.
  ReadResultsHead(r, top, file);
  // An empty expectedDeck turns the check off. Case is ignored, as the same hash may be written in
  // either.
  if (r.ok() && !expectedDeck.isEmpty() && file.deckSha256.compare(expectedDeck, Qt::CaseInsensitive) != 0)
    r.Fail(QString(), QStringLiteral("the statistics belong to another job"));
  year.deckSha256 = file.deckSha256;
  const QJsonObject met = r.Object(r.Need(top, "meteorology", QString()), QStringLiteral("meteorology"));
  year.metFormat = r.Text(met, "format", QStringLiteral("meteorology"));
  // Read directly, not through the reader, so a file without a station is no failure.
  year.station = met.value(QStringLiteral("station")).toString().simplified();
  year.first = r.Text(met, "first", QStringLiteral("meteorology"));
  year.last = r.Text(met, "last", QStringLiteral("meteorology"));
  const QJsonObject hours = r.Object(r.Need(top, "hours", QString()), QStringLiteral("hours"));
  year.computed = r.Integer(hours, "computed", QStringLiteral("hours"));
  year.calm = r.Integer(hours, "calm", QStringLiteral("hours"));
  year.missing = r.Integer(hours, "missing", QStringLiteral("hours"));
  year.dropped = r.Integer(hours, "dropped", QStringLiteral("hours"));
  for (const QJsonValue& v : r.Array(top, "limits", QString()))
    year.limits.push_back({v.toObject().value(QStringLiteral("period")).toString(), v.toObject().value(QStringLiteral("value")).toDouble()});

  const QJsonArray rows = r.Array(top, "statistics", QString());
  if (r.ok() && rows.isEmpty()) r.Fail(QString(), QStringLiteral("it holds no receptor"));
  const QString prefix = PollutantPrefix(file.pollutantType, file.pollutantName) + QLatin1Char('_') + UnitPart(file.unit) + QLatin1Char('_');
  // The first row decides the columns for all rows. After a failure the list stays empty and no
  // report is made.
  const std::vector<Column> columns = r.ok() ? ColumnsOf(rows.first().toObject(), prefix) : std::vector<Column>{};
  for (const Column& c : columns) {
    ResultsReport report;
    report.kind = QStringLiteral("statistic");
    // A count is in hours, 8-hour averages, days or years, not in the unit of the concentrations.
    report.unit = c.count ? CountedUnit(c.period) : file.unit;
    report.statistic = c.key;
    report.statisticTitle = c.title;
    report.fieldName = c.field;
    // A limit is a concentration, so it is not set against a count. Of several limits for one
    // period the first is taken: 100 and then 188 for "1h" gives 100.
    if (!c.count)
      for (const YearLimit& l : year.limits)
        if (l.period == c.period) {
          report.statisticLimit = l.value;
          break;
        }
    // Reports are added in the order of the columns; the row loop relies on this when it pairs
    // reports[c] with columns[c].
    file.reports.push_back(std::move(report));
  }
  // The loop ends after the first row that fails, and messages number the rows from 1.
  for (qsizetype k = 0; k < rows.size() && r.ok(); ++k) {
    const QString at = QStringLiteral("receptor %1").arg(k + 1);
    const QJsonObject o = r.Object(rows[k], at);
    YearReceptor y;
    y.index = r.Integer(o, "receptor_index", at);
    y.name = r.Text(o, "name", at);
    y.max1hTime = o.value(QStringLiteral("max_1h_time")).toString();
    for (int l = 1; l <= 3; ++l) {
      const QJsonValue name = o.value(QStringLiteral("top_link_%1").arg(l));
      // A share is asked for only where the link has a name, so a receptor may end up with fewer
      // than three links.
      if (name.isString()) y.topLinks.emplace_back(name.toString(), r.Number(o, QStringLiteral("top_link_%1_share").arg(l), at));
    }
    ResultsReceptor base;
    base.index = y.index;
    base.name = y.name;
    base.x = r.Number(o, QStringLiteral("x"), at);
    base.y = r.Number(o, QStringLiteral("y"), at);
    base.z = r.Number(o, QStringLiteral("z"), at);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      ResultsReceptor cell = base;
      // For an exceedance column this member holds the count. Two rows and three columns give
      // three reports of two receptors each.
      cell.concentration = r.Number(o, columns[c].key, at);
      file.reports[c].receptors.push_back(cell);
    }
    year.receptors.push_back(std::move(y));
    year.rows.push_back(o);
  }
  year.columns = ColumnOrder(bytes);
  // The counts must agree, or the CSV would drop or repeat columns. A key written twice in the row
  // is caught here too: the object keeps one, the scan lists both.
  if (r.ok() && year.columns.size() != rows.first().toObject().size())
    r.Fail(QString(), QStringLiteral("its statistics' columns cannot be read in order"));
  if (!r.ok()) {
    out.error = QStringLiteral("the statistics file is not usable (%1)").arg(r.error());
    return out;
  }
  // Set last, so a caller gets either an error or a whole year. The reference named file points
  // into the moved object and must not be used after this.
  out.year = std::move(year);
  return out;
}

}  // namespace zph
