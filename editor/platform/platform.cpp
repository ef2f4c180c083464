#include "editor/platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace zph {

QString FileError::BoxText() const {
  const QString reason = description.isEmpty() ? QStringLiteral("the system refused it") : description;
  if (path.isEmpty()) return QStringLiteral("Cannot %1: %2.").arg(action, reason);
  const QFileInfo file(path);
  return QStringLiteral("Cannot %1 %2 in the folder %3: %4.")
      .arg(action, file.fileName(), QDir::toNativeSeparators(file.absolutePath()), reason);
}

PlatformNames PlatformNames::Windows() {
  PlatformNames n;
  n.modelProgram = QStringLiteral("Kestrel.exe");
  n.runScript = QStringLiteral("RunMe.bat");
  n.runProgram = QStringLiteral("cmd.exe");
  n.runArguments = {QStringLiteral("/c"), QStringLiteral("RunMe.bat")};
  n.requiredFiles = {QStringLiteral("Kestrel.exe"), QStringLiteral("Kestrel.pif"),
                     QStringLiteral("RunMe.pif")};
  return n;
}

PlatformNames PlatformNames::Unix() {
  PlatformNames n;
  n.modelProgram = QStringLiteral("Kestrel");
  n.runScript = QStringLiteral("RunMe.sh");
  n.runProgram = QStringLiteral("/bin/sh");
  n.runArguments = {QStringLiteral("RunMe.sh")};
  n.requiredFiles = {QStringLiteral("Kestrel")};
  return n;
}

PlatformNames PlatformNames::Native() {
#ifdef Q_OS_WIN
  return Windows();
#else
  return Unix();
#endif
}

bool PlatformNames::WindowsShell() const {
  return runScript.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive);
}

// The model's path as the shell takes it literally, or nullopt.
std::optional<QByteArray> PlatformNames::QuotedModel(const QString& modelPath) const {
  const QString native = WindowsShell() ? QString(modelPath).replace(QLatin1Char('/'), QLatin1Char('\\')) : modelPath;
  const QByteArray path = native.toLocal8Bit();
  if (QString::fromLocal8Bit(path) != native || path.contains('\0')) return std::nullopt;
  if (WindowsShell()) {
    // Inside double quotes cmd.exe takes everything literally but a percent
    // sign, which a doubled one stands for; a quote cannot be in a Windows
    // file name, nor a line end.
    if (path.contains('"') || path.contains('\r') || path.contains('\n')) return std::nullopt;
    QByteArray quoted = path;
    quoted.replace("%", "%%");
    return "\"" + quoted + "\"";
  }
  // Inside single quotes /bin/sh takes every byte literally; a quote itself
  // closes the quotes, is written escaped, and opens them again.
  QByteArray quoted = path;
  quoted.replace("'", "'\\''");
  // exec: the model takes the shell's place, so ending the child ends the model.
  return "exec '" + quoted + "'";
}

// A scratch name as the shell takes it: KS$.IN for cmd.exe, 'KS$.IN' for
// /bin/sh, which would read $ as the start of a variable.
QByteArray PlatformNames::Scratch(const char* name) const {
  return WindowsShell() ? QByteArray(name) : "'" + QByteArray(name) + "'";
}

std::optional<QByteArray> PlatformNames::RunScriptBytes(const QString& modelPath, bool large) const {
  const std::optional<QByteArray> model = QuotedModel(modelPath);
  if (!model) return std::nullopt;
  const QByteArray options = large ? " --large --results " : " --results ";
  return *model + options + Scratch("KS$.JSON") + " <" + Scratch("KS$.IN") + " >" + Scratch("KS$.OUT") +
         (WindowsShell() ? "\r\n" : "\n");
}

std::optional<QByteArray> PlatformNames::YearScriptBytes(const QString& modelPath, YearScript year) const {
  const std::optional<QByteArray> model = QuotedModel(modelPath);
  if (!model) return std::nullopt;
  QByteArray line = *model + " year " + Scratch("KS$.IN") + " --met " + Scratch("KS$.MET");
  if (year.profile) line += " --profile " + Scratch("KS$.PRF");
  if (year.limits) line += " --limits " + Scratch("KS$.LIM");
  line += " -o " + Scratch("KS$.OUT") + " --results " + Scratch("KS$.JSON");
  if (year.hourly) line += " --hourly " + Scratch("KS$.CSV");
  return line + " --progress" + (WindowsShell() ? "\r\n" : "\n");
}

QByteArray Platform::JoinCrLf(const QStringList& lines) {
  QByteArray out;
  for (const QString& line : lines) {
    out += line.toLatin1();
    out += "\r\n";
  }
  return out;
}

}  // namespace zph
