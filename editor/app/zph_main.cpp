// ZPH: the main window, which resets itself to an empty job when it loads
// (the About window waits for Help > About).
#include <QApplication>
#include <QFileInfo>

#include <clocale>

#include "editor/job/job_model.h"
#include "editor/platform/qt_platform.h"
#include "editor/app/file_commands.h"
#include "editor/dialogs/report_window.h"
#include "editor/app/zph_commands.h"
#include "editor/window/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The toolkit sets the C library's locale from the desktop; numbers in job
  // files and on screen are written and read with a point on every machine.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("ZPH"));
  // Taken before the window moves the current folder to the program's.
  const QStringList arguments = QApplication::arguments();
  const QString jobFile = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();

  zph::QtPlatform platform;
  zph::JobModel job;
  zph::MainWindow window(platform, job);
  zph::ZphCommands commands(window);
#ifndef Q_OS_WIN
  platform.SetTextViewer([&commands](const QString& path) { commands.viewer().Open(path); });
#endif
  window.show();
  // ZPH FILE: a file manager opens job files with the program.
  if (!jobFile.isEmpty()) commands.files().OpenAtStartUp(jobFile);
  return app.exec();
}
