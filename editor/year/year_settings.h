// A job's year: the hourly meteorology to run it through, the traffic
// profile and the limits to count, kept beside the job file in a sidecar
// NAME.year of plain `key = value` lines, so the deck stays a classic deck:
//
//   met = week.sfc
//   profile = traffic/profile.csv
//   limits = limits.csv
//
// Paths are written relative to the job's folder when the file lies in it
// or below it, as they are otherwise; they are read relative to it. Only
// what the user chose is written: no met file, no sidecar. Blank lines and
// lines starting with '#' are passed over. The file is UTF-8.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zph {

struct YearSettings {
  QString met, profile, limits;  // absolute paths; empty when not chosen

  bool Empty() const { return met.isEmpty() && profile.isEmpty() && limits.isEmpty(); }
  bool operator==(const YearSettings&) const = default;
};

// NAME.year beside NAME.dat (the job file's extension replaced, or added).
QString YearSidecarPath(const QString& jobPath);

// The sidecar's lines for a job in `jobFolder`, each ended by CR LF.
QByteArray YearSidecarText(const YearSettings& settings, const QString& jobFolder);

struct YearSidecarRead {
  YearSettings settings;
  QStringList problems;  // "line 3: ..." for each line passed over
};
// The sidecar's bytes (UTF-8, CR LF or LF lines).
YearSidecarRead ParseYearSidecar(const QByteArray& bytes, const QString& jobFolder);

}  // namespace zph
