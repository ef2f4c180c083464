// The report viewer: the model's report shown read-only in a fixed-width
// font, one page after another with a ruled page break where the model wrote
// a form feed, printable and savable under another name. Its caption names
// the report file in full, so the user can find it again; Escape closes it.
// Opened without waiting; each run's report gets its own window, which
// deletes itself when closed.
//
// The report is read from its file as it is shown (ReportPages): a long
// report shows kPagesShown pages at a time, with buttons and a page box to
// move through it, so a report of hundreds of megabytes opens at once and
// costs the memory of the pages in view.
#pragma once

#include <QString>
#include <QWidget>

#include "editor/results/report_pages.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace zph {

class Platform;

class ReportWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPagesShown = 40;

  ReportWindow(Platform& platform, QString path, ReportPages pages, QWidget* parent = nullptr);

  QString PlainText() const;  // the pages in view joined by form feeds
  int PageCount() const { return pages_.Count(); }
  int FirstShown() const { return first_; }  // 0-based
  // Brings page `page` (0-based) into view, in the window of pages holding it.
  void ShowPage(int page);

  QTextEdit* txtReport() const { return txtReport_; }
  QPushButton* cmdPrint() const { return cmdPrint_; }
  QPushButton* cmdSaveAs() const { return cmdSaveAs_; }
  QToolButton* cmdPagesBack() const { return cmdBack_; }
  QToolButton* cmdPagesOn() const { return cmdOn_; }
  QSpinBox* spnPage() const { return spnPage_; }
  QLabel* lblPages() const { return lblPages_; }
  // Save As: the report's bytes, unchanged, under a name the user chooses.
  void SaveAs();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  int LastShown() const;

  Platform& platform_;
  QString path_;
  ReportPages pages_;
  int first_ = 0;
  QTextEdit* txtReport_;
  QPushButton* cmdPrint_;
  QPushButton* cmdSaveAs_;
  QPushButton* cmdClose_;
  QToolButton* cmdBack_;
  QToolButton* cmdOn_;
  QSpinBox* spnPage_;
  QLabel* lblPages_;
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
