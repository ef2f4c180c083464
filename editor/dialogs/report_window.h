// The report viewer: the model's report shown read-only in a fixed-width
// font, one page after another with a ruled page break where the model wrote
// a form feed, printable and savable under another name. Its caption names
// the report file in full, so the user can find it again; Escape closes it.
// Opened without waiting; each run's report gets its own window, which
// deletes itself when closed.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QTextEdit;
class QPushButton;

namespace zph {

class Platform;

// The report's lines split into pages. A form feed starts a new page; the
// carriage-control bytes around it (backspace, a lone CR before overprinted
// text) are not shown: of a line holding lone CRs the text after the last
// one is what the printer would leave.
std::vector<QStringList> ReportPages(const QStringList& lines);

class ReportWindow : public QWidget {
  Q_OBJECT
 public:
  ReportWindow(Platform& platform, QString path, std::vector<QStringList> pages,
               QWidget* parent = nullptr);

  QString PlainText() const;  // pages joined by form feeds
  int PageCount() const { return static_cast<int>(pages_.size()); }
  QTextEdit* txtReport() const { return txtReport_; }
  QPushButton* cmdPrint() const { return cmdPrint_; }
  QPushButton* cmdSaveAs() const { return cmdSaveAs_; }
  // Save As: the report's bytes, unchanged, under a name the user chooses.
  void SaveAs();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Platform& platform_;
  QString path_;
  std::vector<QStringList> pages_;
  QTextEdit* txtReport_;
  QPushButton* cmdPrint_;
  QPushButton* cmdSaveAs_;
  QPushButton* cmdClose_;
};

// Opens report windows on report files.
class ReportViewer {
 public:
  explicit ReportViewer(Platform& platform) : platform_(platform) {}
  // A file that cannot be read is reported in an "ERROR" box; nullptr then.
  ReportWindow* Open(const QString& path);

 private:
  Platform& platform_;
};

}  // namespace zph
