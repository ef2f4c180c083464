/*
 * Reads a results file in one forward scan and later fetches link shares from the same bytes.
 * ParseResults walks the top level, hands each report to ReadReport and each receptor to
 * ReadReceptor, and collects the other top-level values for ReadHead, which runs after the scan.
 * Two kinds of failure are kept apart: the JsonScanner reports broken JSON, the JsonReader reports
 * sound JSON with wrong or lacking content. Checks that need the whole file, such as share counts
 * against links, come last, because keys may stand in any order. Shares depends on the offsets
 * noted during the scan and on the bytes the finished file keeps.
 */
#include "editor/results/run_results.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <limits>

#include "editor/results/json_reader.h"
#include "editor/results/json_scanner.h"

namespace zph {
namespace {


// One report's receptors, read straight from the text: the values kept,
// the shares' place noted and their count checked at the end.
void ReadReceptor(JsonReader& r, JsonScanner& s, const QString& where, ResultsReceptor* rec) {
  // One flag for each required key, in the order of the enum below and of the names list at the
  // end; the three must change together. "ambient" and "bearing" have no flag, since a receptor
  // may go without them.
  bool seen[7] = {};
  enum { kIndex, kName, kX, kY, kZ, kConcentration, kLinks };
  auto number = [&](const char* key) {
    const std::optional<float> v = s.Float();
    if (!s.ok()) r.Fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return v;
  };
  const auto nan = std::numeric_limits<float>::quiet_NaN();
  if (!s.Open('{')) return;
  while (s.More('}')) {
    const std::string key = s.Key();
    if (!s.ok()) return;
    const char next = s.Next();
    // An n is let through as the start of null, which the model writes where it has no number.
    const bool isNumber = next == 'n' || next == '-' || (next >= '0' && next <= '9');
    auto numeric = [&](const char* name, int slot, float* out) {
      if (!isNumber) {
        r.Fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(name)));
        s.Skip();
        return;
      }
      *out = number(name).value_or(nan);
      if (slot >= 0) seen[slot] = true;
    };
    auto optional = [&](const char* name, std::optional<float>* out) {
      if (!isNumber) {
        r.Fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(name)));
        s.Skip();
        return;
      }
      *out = number(name);
    };
    if (key == "index") {
      const std::optional<double> v = isNumber ? s.Double() : std::nullopt;
      if (!isNumber) s.Skip();
      if (!v || *v != static_cast<double>(static_cast<int>(*v)))
        r.Fail(where, v || isNumber ? QStringLiteral("\"index\" is not a whole number") : QStringLiteral("\"index\" is missing"));
      else
        rec->index = static_cast<int>(*v);
      seen[kIndex] = true;
    } else if (key == "name") {
      if (next != '"') {
        r.Fail(where, QStringLiteral("\"name\" is not a text"));
        s.Skip();
      } else {
        rec->name = QString::fromStdString(s.String().value_or(std::string()));
      }
      seen[kName] = true;
    } else if (key == "x") numeric("x", kX, &rec->x);
    else if (key == "y") numeric("y", kY, &rec->y);
    else if (key == "z") numeric("z", kZ, &rec->z);
    else if (key == "concentration") numeric("concentration", kConcentration, &rec->concentration);
    else if (key == "ambient") optional("ambient", &rec->ambient);
    else if (key == "bearing") optional("bearing", &rec->bearing);
    else if (key == "links") {
      seen[kLinks] = true;
      if (next != '[') {
        r.Fail(where, QStringLiteral("\"links\" is not a list"));
        s.Skip();
        continue;
      }
      // The place has to be noted before the list is passed over, as Shares starts a new scanner
      // from it.
      rec->sharesAt = s.At();
      // The numbers are counted but not stored, which keeps memory small when there are many
      // links.
      const long long count = s.SkipNumberArray();
      if (count < 0 && s.ok()) r.Fail(where, QStringLiteral("\"links\" is not a number"));
      // A failed count is stored as 0, so Shares never tries to read that list.
      rec->shareCount = static_cast<int>(std::max(0LL, count));
    } else {
      s.Skip();
    }
  }
  const char* names[] = {"index", "name", "x", "y", "z", "concentration", "links"};
  // "links" is required for a group's receptors as well; there it is an empty list, which gives a
  // count of 0.
  for (int k = 0; k < 7; ++k)
    if (!seen[k]) r.Fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(names[k])));
}

void ReadReport(JsonReader& r, JsonScanner& s, const QString& where, ResultsReport* report) {
  bool haveKind = false, haveUnit = false, haveRuns = false, haveReceptors = false;
  if (!s.Open('{')) return;
  while (s.More('}')) {
    const std::string key = s.Key();
    if (!s.ok()) return;
    if (key == "receptors") {
      // Set before the type is checked, so a list of the wrong type is not also reported as
      // missing.
      haveReceptors = true;
      if (s.Next() != '[') {
        r.Fail(where, QStringLiteral("\"receptors\" is not a list"));
        s.Skip();
        continue;
      }
      s.Open('[');
      while (s.More(']')) {
        const QString at = where + QStringLiteral(", receptor %1").arg(report->receptors.size() + 1);
        if (s.Next() != '{') {
          r.Fail(at, QStringLiteral("not an object"));
          s.Skip();
          continue;
        }
        // The receptor is built in place. The pointer to it holds because nothing is added to the
        // vector until ReadReceptor returns.
        report->receptors.emplace_back();
        ReadReceptor(r, s, at, &report->receptors.back());
      }
      continue;
    }
    // The report's head is small: read as a value.
    const QJsonValue v = s.Value();
    if (!s.ok()) return;
    // The reader's checks look values up by key in an object, so the single value is wrapped in an
    // object of its own to use them.
    QJsonObject one;
    one.insert(QString::fromStdString(key), v);
    if (key == "kind") haveKind = true, report->kind = r.Text(one, "kind", where);
    else if (key == "unit") haveUnit = true, report->unit = r.Text(one, "unit", where);
    else if (key == "runs") {
      haveRuns = true;
      const QJsonArray runs = r.Array(one, "runs", where);
      // Refusing an empty list means that a report read from a file has at least one run to be
      // titled by.
      if (r.ok() && runs.isEmpty()) r.Fail(where, QStringLiteral("\"runs\" is empty"));
      for (qsizetype k = 0; k < runs.size() && r.ok(); ++k) {
        const QString at = where + QStringLiteral(", run %1").arg(k + 1);
        const QJsonObject run = r.Object(runs[k], at);
        report->runs.push_back({r.Integer(run, "index", at), r.Text(run, "name", at)});
      }
    }
  }
  if (!haveKind) r.Fail(where, QStringLiteral("\"kind\" is missing"));
  if (!haveUnit) r.Fail(where, QStringLiteral("\"unit\" is missing"));
  if (!haveRuns) r.Fail(where, QStringLiteral("\"runs\" is missing"));
  if (!haveReceptors) r.Fail(where, QStringLiteral("\"receptors\" is missing"));
}

void ReadHead(JsonReader& r, const QJsonObject& top, ResultsFile& file) {
  // The part shared with a year's statistics is read first; the links belong to results files
  // alone.
  ReadResultsHead(r, top, file);
  const QJsonArray links = r.Array(top, "links_input", QString());
  for (qsizetype l = 0; l < links.size() && r.ok(); ++l) {
    const QString at = QStringLiteral("link %1").arg(l + 1);
    const QJsonObject o = r.Object(links[l], at);
    file.links.push_back({r.Integer(o, "index", at), r.Text(o, "name", at), r.Number(o, "x1", at),
                          r.Number(o, "y1", at), r.Number(o, "x2", at), r.Number(o, "y2", at)});
  }
}

// A run's receptors have one share per link, a group's none.
void CheckShareCounts(JsonReader& r, const ResultsFile& file) {
  for (std::size_t k = 0; k < file.reports.size() && r.ok(); ++k)
    for (std::size_t i = 0; i < file.reports[k].receptors.size() && r.ok(); ++i) {
      // With 3 links a receptor passes with 3 shares or with none, and 2 are refused. This has to
      // wait for the end because "links_input" may follow "reports" in the file.
      const int count = file.reports[k].receptors[i].shareCount;
      if (count != 0 && static_cast<std::size_t>(count) != file.links.size())
        r.Fail(QStringLiteral("report %1, receptor %2").arg(k + 1).arg(i + 1),
               QStringLiteral("%1 link shares for %2 links").arg(count).arg(file.links.size()));
    }
}

}  // namespace

void ReadResultsHead(JsonReader& r, const QJsonObject& top, ResultsFile& file) {
  file.program = r.Text(top, "program", QString());
  // The ok test keeps an absent "program" from being reported as a file written by "".
  if (r.ok() && file.program != QLatin1String("Kestrel"))
    r.Fail(QString(), QStringLiteral("written by \"%1\", not by Kestrel").arg(file.program));
  file.version = r.Text(top, "version", QString());
  file.deckSha256 = r.Text(r.Object(r.Need(top, "deck", QString()), QStringLiteral("deck")), "sha256",
                           QStringLiteral("deck"));
  file.title = r.Text(top, "title", QString());
  const QJsonObject pollutant = r.Object(r.Need(top, "pollutant", QString()), QStringLiteral("pollutant"));
  file.pollutantName = r.Text(pollutant, "name", QStringLiteral("pollutant"));
  file.pollutantType = r.Integer(pollutant, "type", QStringLiteral("pollutant"));
  file.unit = r.Text(pollutant, "unit", QStringLiteral("pollutant"));
  file.lengthUnit = r.Text(top, "length_unit", QString());
}

QString ResultsReport::Label(int number) const { return QStringLiteral("%1  %2").arg(number).arg(Title()); }

QString ResultsReport::Title() const {
  if (IsStatistic()) return statisticTitle;
  if (runs.size() == 1) return runs[0].name.trimmed();
  if (runs.empty()) return QString();
  // The range is made from the first and last entries alone: runs 3, 4 and 5 give "Runs 3-5", and
  // a gap between them would not show.
  return QStringLiteral("Runs %1-%2").arg(runs.front().index).arg(runs.back().index);
}

const ResultsReceptor* ResultsReport::Receptor(int index) const {
  // The model lists a report's receptors in input order, from 1 (a shard's
  // from its first): most often found at once.
  if (!receptors.empty()) {
    // With a first index of 11, index 13 is looked for at position 2. An index below the first
    // would wrap to a huge position, so it is ruled out before the position is used. If the guess
    // misses, the loop below searches the whole list.
    const std::size_t at = static_cast<std::size_t>(index - receptors.front().index);
    if (index >= receptors.front().index && at < receptors.size() && receptors[at].index == index) return &receptors[at];
  }
  for (const ResultsReceptor& r : receptors)
    if (r.index == index) return &r;
  return nullptr;
}

QString DeckSha256(const QByteArray& deck) {
  return QString::fromLatin1(QCryptographicHash::hash(deck, QCryptographicHash::Sha256).toHex());
}

ResultsParse ParseResults(const QByteArray& bytes, const QString& expectedDeck) {
  // The shared pointer keeps its own handle on the byte array, so the view stays good after the
  // caller lets go of theirs. QByteArray shares its data, so this does not normally duplicate the
  // bytes.
  auto copy = std::make_shared<const QByteArray>(bytes);
  const std::string_view view(copy->constData(), static_cast<std::size_t>(copy->size()));
  return ParseResults(std::move(copy), view, expectedDeck);
}

ResultsParse ParseResults(std::shared_ptr<const void> source, std::string_view bytes, const QString& expectedDeck) {
  ResultsParse out;
  JsonReader r;
  JsonScanner s(bytes);
  ResultsFile file;
  QJsonObject head;
  bool haveReports = false;
  // Another kind of value at the top is scanned to its end first, so a damaged file is reported as
  // damaged and only sound JSON as "not an object".
  if (s.Next() != '{' && s.ok() && !s.AtEnd()) {
    s.Skip();
    if (s.ok() && s.AtEnd()) r.Fail(QString(), QStringLiteral("not an object"));
  } else if (s.Open('{')) {
    while (s.More('}')) {
      const std::string key = s.Key();
      if (!s.ok()) break;
      if (key != "reports") {
        // Kept until the scan is over, since ReadHead needs these keys together and they may lie
        // on both sides of "reports".
        head.insert(QString::fromStdString(key), s.Value());
        continue;
      }
      haveReports = true;
      if (s.Next() != '[') {
        r.Fail(QString(), QStringLiteral("\"reports\" is not a list"));
        s.Skip();
        continue;
      }
      s.Open('[');
      while (s.More(']')) {
        const QString at = QStringLiteral("report %1").arg(file.reports.size() + 1);
        if (s.Next() != '{') {
          r.Fail(at, QStringLiteral("not an object"));
          s.Skip();
          continue;
        }
        file.reports.emplace_back();
        // A content fault noted in r does not stop the scan, so damage further on in the file is
        // still found.
        ReadReport(r, s, at, &file.reports.back());
      }
    }
  }
  if (s.ok() && !s.AtEnd()) s.Fail(QStringLiteral("text follows the results"));
  if (s.ok() && bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
    s.Fail(QStringLiteral("the file is empty"));
  // Damage is reported ahead of any content fault, since a file cut short may lack keys for that
  // reason alone.
  if (!s.ok()) {
    out.error = QStringLiteral("the results file is incomplete or damaged (%1)").arg(s.error());
    return out;
  }
  if (r.ok()) {
    JsonReader headReader;
    // The head is checked only when the reports had no fault, so a fault in a report is the one
    // named.
    ReadHead(headReader, head, file);
    if (!headReader.ok()) r = headReader;
  }
  if (r.ok() && !haveReports) r.Fail(QString(), QStringLiteral("\"reports\" is missing"));
  // An empty expectedDeck turns this check off. Case is ignored because the same fingerprint can
  // be written with upper-case or lower-case hex digits.
  if (r.ok() && !expectedDeck.isEmpty() && file.deckSha256.compare(expectedDeck, Qt::CaseInsensitive) != 0)
    r.Fail(QString(), QStringLiteral("the results belong to another job"));
  CheckShareCounts(r, file);
  if (!r.ok()) {
    out.error = QStringLiteral("the results file is not usable (%1)").arg(r.error());
    return out;
  }
  // The file takes over the owner together with the view. Copies of the ResultsFile share that
  // owner, so Shares works on them too.
  file.source = std::move(source);
  file.bytes = bytes;
  out.file = std::move(file);
  return out;
}

std::vector<float> ResultsFile::Shares(const ResultsReceptor& r) const {
  std::vector<float> shares;
  // A count of 0 means there is no list to read, and sharesAt may then still be its default 0.
  if (r.shareCount == 0) return shares;
  shares.reserve(static_cast<std::size_t>(r.shareCount));
  // The offset counts from the start of this file's bytes, so the receptor must come from this
  // same file.
  JsonScanner s(bytes, r.sharesAt);
  if (!s.Open('[')) return {};
  while (s.More(']')) shares.push_back(s.Float().value_or(std::numeric_limits<float>::quiet_NaN()));
  // A list that cannot be read gives no shares at all instead of the part read so far, which would
  // look like a complete but shorter list.
  if (!s.ok()) return {};
  return shares;
}

}  // namespace zph
