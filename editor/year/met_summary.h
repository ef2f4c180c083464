// What a meteorology file holds, read by the model's own reader (the file
// Kestrel year will read, checked by the same rules, with the same
// messages): its form, its station, its period, how many hours its time
// line has, how many of them are calm or missing (a value missing, or the
// hour not in the file), and the stability classes of the hours to compute
// (as given, or from L and z0 as the model turns them). Hours the model
// drops for their wind speed are known only once the year has run.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace zph {

struct MetSummary {
  QString file;     // its name, without the folder
  QString format;   // "surface file", "CSV"
  QString station;  // a surface file's header line, trimmed; "" for a CSV
  QString first, last;  // "2010-07-05 01"
  int hours = 0;        // of the time line, first to last
  int calm = 0, missing = 0;
  std::array<int, 7> classes{};  // hours to compute by class, A to G

  int ToCompute() const { return hours - calm - missing; }
  // One line for the Job Parameters page.
  QString Line() const;
};

// nullopt with `error` set to the model's own message (file, line, column).
std::optional<MetSummary> SummariseMet(const QByteArray& bytes, const QString& fileName, bool nitrogenDioxide,
                                       QString* error);

}  // namespace zph
