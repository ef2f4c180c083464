#include "editor/dialogs/report_window.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "editor/platform/fixed_font.h"
#include "editor/platform/platform.h"

namespace zph {

std::vector<QStringList> ReportPages(const QStringList& lines) {
  std::vector<QStringList> pages(1);
  bool formFeedSeen = false;
  for (QString line : lines) {
    const bool newPage = line.contains(QLatin1Char('\f'));
    line.remove(QLatin1Char('\f'));
    line.remove(QLatin1Char('\b'));
    const qsizetype cr = line.lastIndexOf(QLatin1Char('\r'));
    if (cr >= 0) line = line.mid(cr + 1);
    if (newPage) {
      // The line end the model writes before its first page is no page.
      const bool blankStart = !formFeedSeen && pages[0].join(QString()).trimmed().isEmpty();
      if (blankStart)
        pages[0].clear();
      else
        pages.emplace_back();
      formFeedSeen = true;
    }
    pages.back().append(line);
  }
  return pages;
}

ReportWindow::ReportWindow(Platform& platform, QString path, std::vector<QStringList> pages,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), path_(std::move(path)),
      pages_(std::move(pages)) {
  setObjectName(QStringLiteral("frmReport"));
  setWindowTitle(QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath()) + QStringLiteral(" - Report"));
  txtReport_ = new QTextEdit(this);
  txtReport_->setObjectName(QStringLiteral("txtReport"));
  txtReport_->setReadOnly(true);
  txtReport_->setLineWrapMode(QTextEdit::NoWrap);
  txtReport_->setAcceptRichText(false);
  const QFont fixed = FixedPitchFont();
  txtReport_->setFont(fixed);
  txtReport_->document()->setDefaultFont(fixed);

  QTextCursor cursor(txtReport_->document());
  QTextBlockFormat normal;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    if (p > 0) {
      // A thin rule on screen; a new sheet on the printer.
      QTextBlockFormat rule;
      rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
      cursor.insertBlock(rule);
      QTextBlockFormat pageStart;
      pageStart.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      cursor.insertBlock(pageStart);
    }
    for (qsizetype i = 0; i < pages_[p].size(); ++i) {
      if (p > 0 && i == 0) {
        cursor.insertText(pages_[p][i]);
        continue;
      }
      if (p == 0 && i == 0) {
        cursor.setBlockFormat(normal);
        cursor.insertText(pages_[p][i]);
        continue;
      }
      cursor.insertBlock(normal);
      cursor.insertText(pages_[p][i]);
    }
  }
  txtReport_->moveCursor(QTextCursor::Start);

  cmdPrint_ = new QPushButton(QStringLiteral("Print"), this);
  cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
  cmdSaveAs_ = new QPushButton(QStringLiteral("Save As..."), this);
  cmdSaveAs_->setObjectName(QStringLiteral("cmdSaveAs"));
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdSaveAs_);
  buttons->addWidget(cmdPrint_);
  buttons->addWidget(cmdClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtReport_);
  layout->addLayout(buttons);
  resize(900, 700);
  connect(cmdPrint_, &QPushButton::clicked, this,
          [this] { platform_.PrintText(windowTitle(), PlainText()); });
  connect(cmdSaveAs_, &QPushButton::clicked, this, &ReportWindow::SaveAs);
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ReportWindow::SaveAs() {
  const QFileInfo report(path_);
  const std::optional<QString> target = platform_.SaveFileDialog(
      report.absolutePath(), QStringLiteral("Report Files (*.out)|*.out|All Files (*.*)|*.*"), report.fileName());
  if (!target) return;
  if (QFileInfo(*target).absoluteFilePath() == report.absoluteFilePath()) return;  // already there
  FileError error;
  if (!platform_.CopyFileTo(path_, *target, &error))
    platform_.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
}

QString ReportWindow::PlainText() const {
  QStringList pages;
  for (const QStringList& page : pages_) pages.append(page.join(QLatin1Char('\n')));
  return pages.join(QStringLiteral("\n\f"));
}

ReportWindow* ReportViewer::Open(const QString& path) {
  const TextLines file = platform_.ReadTextLines(path);
  if (!file.ok) {
    platform_.MsgBox(file.error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
    return nullptr;
  }
  auto* window = new ReportWindow(platform_, path, ReportPages(file.lines));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace zph
