/*
 * Counts a meteorology file's hours by status and stability class and words the counts as one
 * line. SummariseMet has the model read the file and convert each hour, then fills a MetSummary;
 * Line works from those fields alone.
 */
#include "editor/year/met_summary.h"

#include <QStringList>

#include <exception>

#include "model/met/hour_conversion.h"
#include "model/met/located_error.h"
#include "model/met/met_file.h"

namespace zph {

QString MetSummary::Line() const {
  QString line = QStringLiteral("%1 (%2)").arg(file, format);
  if (!station.isEmpty()) line += QStringLiteral(", station %1").arg(station);
  line += QStringLiteral(": %1 to %2, %3 hours: %4 to compute, %5 calm, %6 missing")
              .arg(first, last)
              .arg(hours)
              .arg(ToCompute())
              .arg(calm)
              .arg(missing);
  QStringList found;
  // The index gives the letter, so 0 is A and 3 is D; classes without hours are left out.
  for (int c = 0; c < 7; ++c)
    if (classes[c] > 0) found << QStringLiteral("%1 %2").arg(QChar('A' + c)).arg(classes[c]);
  line += found.isEmpty() ? QStringLiteral("; no hour to compute") : QStringLiteral("; classes ") + found.join(QStringLiteral(", "));
  return line;
}

std::optional<MetSummary> SummariseMet(const QByteArray& bytes, const QString& fileName, bool nitrogenDioxide,
                                       QString* error) {
  kestrel::met::MetFile file;
  try {
    file = kestrel::met::ReadMetFile(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                     fileName.toStdString(), nitrogenDioxide);
  } catch (const kestrel::met::LocatedError& e) {
    *error = QString::fromStdString(e.Text());
    return std::nullopt;
  } catch (const std::exception& e) {
    *error = QStringLiteral("%1: %2").arg(fileName, QString::fromUtf8(e.what()));
    return std::nullopt;
  }
  MetSummary s;
  s.file = fileName;
  s.format = QString::fromLatin1(kestrel::met::FormatName(file.format));
  s.station = QString::fromStdString(file.station).simplified();
  const auto& first = file.hours.front().time;
  const auto& last = file.hours.back().time;
  s.first = QString::fromStdString(kestrel::met::TimeText(first));
  s.last = QString::fromStdString(kestrel::met::TimeText(last));
  // The period's length comes from its ends, not from the number of rows. From hour 01 to hour 24
  // of one day it is 23 + 1 = 24; if the file gives 22 of them, missing starts at 2.
  s.hours = static_cast<int>(kestrel::met::HourSerial(last) - kestrel::met::HourSerial(first) + 1);
  s.missing = s.hours - static_cast<int>(file.hours.size());  // hours the file lacks
  for (const kestrel::met::MetHour& hour : file.hours) {
    const kestrel::met::RunMeteorology run = kestrel::met::ConvertHour(hour, nitrogenDioxide);
    // Hours marked missing add to the gaps already counted. An hour that is neither calm nor
    // missing but has a class outside 1 to 7 enters no class, though ToCompute still includes it.
    if (run.status == kestrel::met::HourStatus::kCalm) ++s.calm;
    else if (run.status == kestrel::met::HourStatus::kMissing) ++s.missing;
    else if (run.CLAS >= 1 && run.CLAS <= 7) ++s.classes[static_cast<std::size_t>(run.CLAS - 1)];
  }
  return s;
}

}  // namespace zph
