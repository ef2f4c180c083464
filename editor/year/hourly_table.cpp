/*
 * Reads a year's hourly CSV into one flat array and picks single receptors out of it. Read cuts
 * the mapped bytes into lines and gives each to a lambda that checks the header, then every row's
 * time, receptor and concentration. Rows must come in strict order, so a value's position alone
 * tells its hour and receptor. The first problem ends the reading and becomes the error text.
 */
#include "editor/year/hourly_table.h"

#include <QFileInfo>

#include <charconv>
#include <string>

#include "editor/platform/mapped_file.h"
#include "editor/platform/platform.h"
#include "model/met/csv_lines.h"
#include "model/met/hour_time.h"
#include "model/met/located_error.h"

namespace zph {
namespace {

// "2010-07-04 17" as its serial hour; false when it is not such a time.
bool ReadTime(const std::string& text, long long* serial) {
  kestrel::met::HourTime t;
  // The fixed length comes first, as it makes the character positions used below valid.
  if (text.size() != 13 || text[4] != '-' || text[7] != '-' || text[10] != ' ') return false;
  // A field must be digits over its whole width: "7 " stops one character short and is refused.
  const auto number = [&](std::size_t at, std::size_t n, int* out) {
    const auto r = std::from_chars(text.data() + at, text.data() + at + n, *out);
    return r.ec == std::errc() && r.ptr == text.data() + at + n;
  };
  if (!number(0, 4, &t.year) || !number(5, 2, &t.month) || !number(8, 2, &t.day) || !number(11, 2, &t.hour)) return false;
  // Hours run from 1 to 24, so "2010-07-04 24" passes and "2010-07-04 00" does not.
  if (!kestrel::met::IsValidDate(t.year, t.month, t.day) || t.hour < 1 || t.hour > 24) return false;
  *serial = kestrel::met::HourSerial(t);
  return true;
}

}  // namespace

// The values lie hour by hour: with 3 receptors, receptor 2 at the third hour is at 2 * 3 + 1 = 7.
// A receptor number out of range gives an empty vector.
std::vector<float> HourlyTable::Values(int receptor) const {
  std::vector<float> out;
  if (receptor < 1 || receptor > receptors_) return out;
  out.reserve(hours_.size());
  for (std::size_t h = 0; h < hours_.size(); ++h) out.push_back(values_[h * std::size_t(receptors_) + std::size_t(receptor - 1)]);
  return out;
}

std::optional<HourlyTable> HourlyTable::Read(const QString& path, int receptors, QString* error) {
  const QString file = QFileInfo(path).fileName();
  HourlyTable table;
  table.receptors_ = receptors;
  int line = 0;
  long long expected = 1;  // the receptor the next row must give
  QString problem;
  std::vector<std::string> fields;
  FileError failure;
  const std::shared_ptr<const MappedFile> mapped = MappedFile::Open(path, &failure);
  if (!mapped) {
    *error = failure.BoxText();
    return std::nullopt;
  }
  const auto each = [&](std::string_view text) {
    // Blank lines are counted too, so the number in a message is the line's number in the file.
    ++line;
    if (text.empty()) return true;
    // Each line is parsed by itself, so a quoted field cannot run on into the next line.
    kestrel::met::CsvLines rows(text, file.toStdString());
    try {
      if (!rows.Next(fields)) return true;
    } catch (const kestrel::met::LocatedError&) {
      problem = QStringLiteral("a quoted field is not closed");
      return false;
    }
    if (line == 1) {
      if (fields.size() < 6 || fields[0] != "time" || fields[1] != "receptor" || fields[5] != "concentration")
        problem = QStringLiteral("it is not a table of hours (its header is not time,receptor,name,x,y,concentration)");
      return problem.isEmpty();
    }
    long long serial = 0;
    int receptor = 0;
    float value = 0;
    if (fields.size() < 6 || !ReadTime(fields[0], &serial)) {
      problem = QStringLiteral("no time of an hour");
      return false;
    }
    const auto r = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), receptor);
    const auto v = std::from_chars(fields[5].data(), fields[5].data() + fields[5].size(), value);
    if (r.ec != std::errc() || v.ec != std::errc() || v.ptr != fields[5].data() + fields[5].size()) {
      problem = QStringLiteral("no receptor number and concentration");
      return false;
    }
    // With 2 receptors the rows must go 1, 2, 1, 2: a 1 needs a later hour than the last one
    // stored, a 2 needs that same hour. The first test also guards the last one, because a
    // receptor other than 1 is expected only once an hour has been stored.
    if (receptor != expected || (receptor == 1 && !table.hours_.empty() && serial <= table.hours_.back()) ||
        (receptor != 1 && serial != table.hours_.back())) {
      problem = QStringLiteral("receptor %1 at %2 comes out of order").arg(receptor).arg(QString::fromStdString(fields[0]));
      return false;
    }
    if (receptor == 1) table.hours_.push_back(serial);
    table.values_.push_back(value);
    expected = receptor == receptors ? 1 : receptor + 1;
    return true;
  };
  std::string_view rest = mapped->Bytes();
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    // A last line without a newline is still read: find gives npos, the line takes all that is
    // left, and the emptied rest ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!each(text)) break;
  }
  mapped->DropResident();
  if (problem.isEmpty() && line == 0) problem = QStringLiteral("the file is empty");
  // The expected receptor returns to 1 only when an hour is full. With 3 receptors, a file ending
  // at receptor 2 leaves it at 3 and is refused, since Values counts on full hours. A header with
  // no rows passes as a table without hours.
  if (problem.isEmpty() && expected != 1) problem = QStringLiteral("its last hour lacks receptors");
  if (!problem.isEmpty()) {
    *error = QStringLiteral("%1 line %2: %3").arg(file).arg(line).arg(problem);
    return std::nullopt;
  }
  return table;
}

}  // namespace zph
