/*
 * Flattens a whole results file into one CSV text, a row for each receptor of each report.
 * ResultsCsv writes the header, then walks reports and receptors in file order; names and units
 * pass through CsvField and measured values through FloatText. Link shares are not held in memory,
 * so they are fetched from the file's bytes row by row. Every row has as many fields as the
 * header, with empty ones where a value is lacking.
 */
#include "editor/results/results_csv.h"

#include <QStringList>

#include <charconv>
#include <cmath>

#include "editor/results/run_results.h"
#include "editor/results/value_names.h"

namespace zph {
QString CsvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString ShareColumn(int link, const QString& name) {
  const QString cleaned = CleanName(name);
  return QStringLiteral("share_%1").arg(link) + (cleaned.isEmpty() ? QString() : QLatin1Char('_') + cleaned);
}

QString FloatText(float value) {
  if (!std::isfinite(value)) return QString();  // the model writes no number there
  char buffer[32];
  // to_chars ignores the locale, so the decimal point never turns into a comma. It writes no
  // terminating zero, which is why the length is taken from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

QByteArray ResultsCsv(const ResultsFile& file) {
  QStringList header = {QStringLiteral("report"), QStringLiteral("kind"), QStringLiteral("run_index"),
                        QStringLiteral("run"), QStringLiteral("receptor_index"), QStringLiteral("receptor"),
                        QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                        QStringLiteral("pollutant"), QStringLiteral("unit"), QStringLiteral("concentration"),
                        QStringLiteral("ambient"), QStringLiteral("bearing")};
  for (std::size_t l = 0; l < file.links.size(); ++l) header << ShareColumn(static_cast<int>(l) + 1, file.links[l].name);
  QByteArray out = header.join(QLatin1Char(',')).toUtf8() + "\r\n";
  for (std::size_t k = 0; k < file.reports.size(); ++k) {
    const ResultsReport& report = file.reports[k];
    QStringList runs;  // "3 Peak hour", a group's runs joined by "; "
    // The name goes in last, so a "%1" inside a run's name is kept as text and not taken for a
    // placeholder.
    for (const ResultsRun& run : report.runs) runs << QStringLiteral("%1 %2").arg(run.index).arg(run.name);
    const QString firstRun = report.runs.empty() ? QString() : QString::number(report.runs.front().index);
    for (const ResultsReceptor& r : report.receptors) {
      // Each call scans the receptor's list in the file again, so it is made once per row, outside
      // the loop over the links.
      const std::vector<float> shares = file.Shares(r);
      // These cells must keep the order of the header list above; a new column has to be added at
      // the same place in both.
      QStringList row = {QString::number(k + 1), CsvField(report.kind), firstRun,
                         CsvField(runs.join(QStringLiteral("; "))), QString::number(r.index), CsvField(r.name),
                         FloatText(r.x), FloatText(r.y), FloatText(r.z), CsvField(file.pollutantName),
                         CsvField(report.unit), FloatText(r.concentration),
                         r.ambient ? FloatText(*r.ambient) : QString(), r.bearing ? FloatText(*r.bearing) : QString()};
      // A group's rows keep the link columns, empty.
      for (std::size_t l = 0; l < file.links.size(); ++l)
        row << (l < shares.size() ? FloatText(shares[l]) : QString());
      out += row.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
  }
  return out;
}

}  // namespace zph
