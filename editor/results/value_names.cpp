/*
 * Builds field names in two stages: the first functions each turn one source, such as a run name,
 * a pollutant or a unit, into a cleaned piece, and UniqueFieldNames then settles a whole list.
 * Cleaned pieces can still repeat or match an SQL word, which only that last stage resolves. The
 * constant keyword set is the only state that outlives a call.
 */
#include "editor/results/value_names.h"

#include <QSet>

#include "editor/results/run_results.h"

namespace zph {
namespace {

// Words a GIS's SQL would read as its own: a field of that name must be
// quoted in every query.
const QSet<QString>& Keywords() {
  static const QSet<QString> words = {
      QStringLiteral("index"), QStringLiteral("select"), QStringLiteral("from"),  QStringLiteral("where"),
      QStringLiteral("order"), QStringLiteral("group"),  QStringLiteral("table"), QStringLiteral("values"),
      QStringLiteral("key"),   QStringLiteral("limit"),  QStringLiteral("join"),  QStringLiteral("on"),
      QStringLiteral("as"),    QStringLiteral("by"),     QStringLiteral("fid"),   QStringLiteral("geom")};
  return words;
}

// A name for a field must not start with a digit.
QString AsField(const QString& cleaned, const char* prefix) {
  // Empty text would give the bare prefix, so both callers handle it first.
  if (cleaned.isEmpty() || cleaned.front().isDigit()) return QLatin1String(prefix) + cleaned;
  return cleaned;
}

}  // namespace

QString CleanName(const QString& text) {
  QString out;
  bool gap = false;  // a "_" goes before the next letter or digit
  for (const char c : text.toUtf8()) {
    const bool upper = c >= 'A' && c <= 'Z';
    if (!upper && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) {
      // Leading separators leave no gap, and a trailing one is never written because only a
      // following letter or digit writes it. The bytes of a non-ASCII letter all count as
      // separators: "Zürich" becomes "z_rich".
      gap = !out.isEmpty();
      continue;
    }
    if (gap) out += QLatin1Char('_');
    gap = false;
    out += QLatin1Char(upper ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

QString ReportFieldName(const ResultsReport& report, int index) {
  // A name the report already carries is returned as it stands, without cleaning.
  if (!report.fieldName.isEmpty()) return report.fieldName;
  if (report.runs.empty()) return QStringLiteral("report_%1").arg(index);
  const auto runName = [](const ResultsRun& run) {
    const QString cleaned = CleanName(run.name);
    return cleaned.isEmpty() ? QStringLiteral("run_%1").arg(run.index) : AsField(cleaned, "hour_");
  };
  if (report.runs.size() == 1) return runName(report.runs.front());
  return runName(report.runs.front()) + QStringLiteral("_to_") + runName(report.runs.back());
}

QString PollutantPrefix(int pollutantType, const QString& pollutantName) {
  switch (pollutantType) {
    case 1: return QStringLiteral("co");
    case 2: return QStringLiteral("no2");
    case 4: return QStringLiteral("pm");
    default: {
      const QString name = CleanName(pollutantName);
      return name.isEmpty() ? QStringLiteral("gas") : AsField(name, "gas_");
    }
  }
}

QString UnitPart(const QString& unit) {
  const QString u = unit.toUpper();
  // CleanName alone would make "ug_m_3" of "UG/M**3".
  if (u.startsWith(QLatin1String("UG/M"))) return QStringLiteral("ug_m3");
  return CleanName(unit);
}

QStringList UniqueFieldNames(const QStringList& names, const QStringList& taken) {
  QSet<QString> used;
  for (const QString& t : taken) used.insert(t.toLower());
  QStringList out;
  for (const QString& name : names) {
    QString base = name.isEmpty() ? QStringLiteral("value") : name;
    // The suffix comes before the numbering, so two fields named "order" become "order_value" and
    // "order_value_2".
    if (Keywords().contains(base.toLower())) base += QStringLiteral("_value");
    QString unique = base;
    // Each result joins the used set, so later names avoid the invented ones too: "hour_1",
    // "hour_1", "hour_1_2" come out as "hour_1", "hour_1_2", "hour_1_2_2".
    for (int n = 2; used.contains(unique.toLower()); ++n) unique = base + QStringLiteral("_%1").arg(n);
    used.insert(unique.toLower());
    out << unique;
  }
  return out;
}

}  // namespace zph
