#include "editor/platform/platform.h"

namespace zph {

PlatformNames PlatformNames::Windows() {
  PlatformNames n;
  n.modelProgram = QStringLiteral("Kestrel.exe");
  n.runScript = QStringLiteral("RunMe.bat");
  n.runScriptLine = QStringLiteral("Kestrel.exe <KS$.IN >KS$.OUT");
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
  n.runScriptLine = QStringLiteral("./Kestrel <'KS$.IN' >'KS$.OUT'");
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

QByteArray PlatformNames::RunScriptBytes() const {
  const bool windows = runScript.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive);
  return runScriptLine.toLatin1() + (windows ? "\r\n" : "\n");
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
