#include "editor/results/run_results.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <limits>

namespace zph {
namespace {

// Collects the first thing missing; every reader below stops adding once
// one is found, so the message names the first fault, not a cascade.
class Reader {
 public:
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  void Fail(const QString& where, const QString& what) {
    if (ok()) error_ = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
  }
  QJsonValue Need(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) Fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    return v;
  }
  // A number the model could not give is null: NaN here.
  float Number(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) Fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
    return NumberOf(v, key, where);
  }
  float NumberOf(const QJsonValue& v, const char* key, const QString& where) {
    if (v.isNull() || v.isUndefined()) return std::numeric_limits<float>::quiet_NaN();
    if (!v.isDouble()) Fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return static_cast<float>(v.toDouble());
  }
  std::optional<float> OptionalNumber(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isDouble()) Fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return static_cast<float>(v.toDouble());
  }
  int Integer(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = Need(o, key, where);
    if (ok() && (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInt())))
      Fail(where, QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key)));
    return v.toInt();
  }
  QString Text(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = Need(o, key, where);
    if (ok() && !v.isString()) Fail(where, QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
  }
  QJsonArray Array(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = Need(o, key, where);
    if (ok() && !v.isArray()) Fail(where, QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    return v.toArray();
  }
  QJsonObject Object(const QJsonValue& v, const QString& where) {
    if (ok() && !v.isObject()) Fail(where, QStringLiteral("not an object"));
    return v.toObject();
  }

 private:
  QString error_;
};

ResultsReceptor ReadReceptor(Reader& r, const QJsonObject& o, const QString& where, std::size_t linkCount) {
  ResultsReceptor rec;
  rec.index = r.Integer(o, "index", where);
  rec.name = r.Text(o, "name", where);
  rec.x = r.Number(o, "x", where);
  rec.y = r.Number(o, "y", where);
  rec.z = r.Number(o, "z", where);
  rec.concentration = r.Number(o, "concentration", where);
  rec.ambient = r.OptionalNumber(o, "ambient", where);
  rec.bearing = r.OptionalNumber(o, "bearing", where);
  const QJsonArray shares = r.Array(o, "links", where);
  // A group has no shares; a run has one per link.
  if (r.ok() && !shares.isEmpty() && static_cast<std::size_t>(shares.size()) != linkCount)
    r.Fail(where, QStringLiteral("%1 link shares for %2 links").arg(shares.size()).arg(linkCount));
  for (const QJsonValue& s : shares) rec.links.push_back(r.NumberOf(s, "links", where));
  return rec;
}

ResultsReport ReadReport(Reader& r, const QJsonObject& o, const QString& where, std::size_t linkCount) {
  ResultsReport report;
  report.kind = r.Text(o, "kind", where);
  report.unit = r.Text(o, "unit", where);
  const QJsonArray runs = r.Array(o, "runs", where);
  if (r.ok() && runs.isEmpty()) r.Fail(where, QStringLiteral("\"runs\" is empty"));
  for (qsizetype k = 0; k < runs.size() && r.ok(); ++k) {
    const QString at = where + QStringLiteral(", run %1").arg(k + 1);
    const QJsonObject run = r.Object(runs[k], at);
    report.runs.push_back({r.Integer(run, "index", at), r.Text(run, "name", at)});
  }
  const QJsonArray receptors = r.Array(o, "receptors", where);
  for (qsizetype i = 0; i < receptors.size() && r.ok(); ++i) {
    const QString at = where + QStringLiteral(", receptor %1").arg(i + 1);
    report.receptors.push_back(ReadReceptor(r, r.Object(receptors[i], at), at, linkCount));
  }
  return report;
}

}  // namespace

QString ResultsReport::Label(int number) const { return QStringLiteral("%1  %2").arg(number).arg(Title()); }

QString ResultsReport::Title() const {
  if (runs.size() == 1) return runs[0].name.trimmed();
  if (runs.empty()) return QString();
  return QStringLiteral("Runs %1-%2").arg(runs.front().index).arg(runs.back().index);
}

const ResultsReceptor* ResultsReport::Receptor(int index) const {
  for (const ResultsReceptor& r : receptors)
    if (r.index == index) return &r;
  return nullptr;
}

QString DeckSha256(const QByteArray& deck) {
  return QString::fromLatin1(QCryptographicHash::hash(deck, QCryptographicHash::Sha256).toHex());
}

ResultsParse ParseResults(const QByteArray& bytes, const QString& expectedDeck) {
  ResultsParse out;
  QJsonParseError parse;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    out.error = QStringLiteral("the results file is incomplete or damaged (%1 at byte %2)")
                    .arg(parse.errorString())
                    .arg(parse.offset);
    return out;
  }
  Reader r;
  const QJsonObject top = r.Object(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), QString());
  ResultsFile file;
  file.program = r.Text(top, "program", QString());
  if (r.ok() && file.program != QLatin1String("Kestrel"))
    r.Fail(QString(), QStringLiteral("written by \"%1\", not by Kestrel").arg(file.program));
  file.version = r.Text(top, "version", QString());
  file.deckSha256 = r.Text(r.Object(r.Need(top, "deck", QString()), QStringLiteral("deck")), "sha256",
                           QStringLiteral("deck"));
  if (r.ok() && !expectedDeck.isEmpty() && file.deckSha256.compare(expectedDeck, Qt::CaseInsensitive) != 0)
    r.Fail(QString(), QStringLiteral("the results belong to another job"));
  file.title = r.Text(top, "title", QString());
  const QJsonObject pollutant = r.Object(r.Need(top, "pollutant", QString()), QStringLiteral("pollutant"));
  file.pollutantName = r.Text(pollutant, "name", QStringLiteral("pollutant"));
  file.pollutantType = r.Integer(pollutant, "type", QStringLiteral("pollutant"));
  file.unit = r.Text(pollutant, "unit", QStringLiteral("pollutant"));
  file.lengthUnit = r.Text(top, "length_unit", QString());

  const QJsonArray links = r.Array(top, "links_input", QString());
  for (qsizetype l = 0; l < links.size() && r.ok(); ++l) {
    const QString at = QStringLiteral("link %1").arg(l + 1);
    const QJsonObject o = r.Object(links[l], at);
    file.links.push_back({r.Integer(o, "index", at), r.Text(o, "name", at), r.Number(o, "x1", at),
                          r.Number(o, "y1", at), r.Number(o, "x2", at), r.Number(o, "y2", at)});
  }
  const QJsonArray reports = r.Array(top, "reports", QString());
  for (qsizetype k = 0; k < reports.size() && r.ok(); ++k) {
    const QString at = QStringLiteral("report %1").arg(k + 1);
    file.reports.push_back(ReadReport(r, r.Object(reports[k], at), at, file.links.size()));
  }
  if (!r.ok()) {
    out.error = QStringLiteral("the results file is not usable (%1)").arg(r.error());
    return out;
  }
  out.file = std::move(file);
  return out;
}

}  // namespace zph
