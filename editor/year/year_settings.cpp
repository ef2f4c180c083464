/*
 * Turns a job's chosen paths into sidecar text and back, working on the strings and bytes the
 * caller hands over. Writing and reading both walk the kKeys table, which ties each key to its
 * field and sets the order of the written lines. A faulty line is reported as a problem and
 * skipped, and the lines after it are still read.
 */
#include "editor/year/year_settings.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace zph {
namespace {

constexpr std::pair<const char*, QString YearSettings::*> kKeys[] = {
    {"met", &YearSettings::met}, {"profile", &YearSettings::profile}, {"limits", &YearSettings::limits}};

// With folder /jobs, /jobs/traffic/p.csv becomes traffic/p.csv, while /met/w.sfc would be
// ../met/w.sfc and so stays as given. The absolute test covers a Windows path on another drive,
// which has no relative form.
QString Written(const QString& path, const QString& folder) {
  const QString relative = QDir(folder).relativeFilePath(path);
  const bool inside = !relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative);
  return QDir::fromNativeSeparators(inside ? relative : path);
}

}  // namespace

QString YearSidecarPath(const QString& jobPath) {
  const QFileInfo info(jobPath);
  // Only the last extension goes: site.v2.dat gives site.v2.year.
  const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
  return info.dir().filePath(name + QStringLiteral(".year"));
}

QByteArray YearSidecarText(const YearSettings& settings, const QString& jobFolder) {
  QByteArray out;
  for (const auto& [key, field] : kKeys) {
    const QString& path = settings.*field;
    if (path.isEmpty()) continue;
    out += QByteArray(key) + " = " + Written(path, jobFolder).toUtf8() + "\r\n";
  }
  return out;
}

YearSidecarRead ParseYearSidecar(const QByteArray& bytes, const QString& jobFolder) {
  YearSidecarRead read;
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // The first '=' splits the line, so a path may itself contain one.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
    const auto problem = [&](const QString& what) { read.problems << QStringLiteral("line %1: %2").arg(n + 1).arg(what); };
    if (eq < 0) {
      problem(QStringLiteral("\"%1\" is not key = value").arg(line));
      continue;
    }
    QString YearSettings::*field = nullptr;
    for (const auto& [name, f] : kKeys)
      if (key == QLatin1String(name)) field = f;
    if (!field) problem(QStringLiteral("\"%1\" is none of met, profile and limits").arg(key));
    else if (value.isEmpty()) problem(QStringLiteral("%1 names no file").arg(key));
    else read.settings.*field = QDir::cleanPath(QDir(jobFolder).absoluteFilePath(value));
  }
  return read;
}

}  // namespace zph
