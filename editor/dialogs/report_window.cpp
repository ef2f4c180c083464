/*
 * Shows a paged report a group of kPagesShown pages at a time, so the text document never holds
 * more than one group. ReportViewer::Open() maps the file, has its pages found and opens the
 * window on them. ShowPage() is the one way to move: it works out the group of the wanted page,
 * has Fill() rebuild the document when that group is not the one shown, and puts the cursor on the
 * page. Printing takes the group in view, while saving copies the whole file.
 */
#include "editor/dialogs/report_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/platform/fixed_font.h"
#include "editor/platform/mapped_file.h"
#include "editor/platform/platform.h"

namespace zph {

ReportWindow::ReportWindow(Platform& platform, QString path, ReportPages pages, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), path_(std::move(path)), pages_(std::move(pages)) {
  setObjectName(QStringLiteral("frmReport"));
  // `path` and `pages` have been moved from, so from here on only path_ and pages_ hold them.
  setWindowTitle(QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath()) + QStringLiteral(" - Report"));
  txtReport_ = new QTextEdit(this);
  txtReport_->setObjectName(QStringLiteral("txtReport"));
  txtReport_->setReadOnly(true);
  txtReport_->setLineWrapMode(QTextEdit::NoWrap);
  txtReport_->setAcceptRichText(false);
  const QFont fixed = FixedPitchFont();
  txtReport_->setFont(fixed);
  txtReport_->document()->setDefaultFont(fixed);

  cmdBack_ = new QToolButton(this);
  cmdBack_->setObjectName(QStringLiteral("cmdPagesBack"));
  cmdBack_->setArrowType(Qt::LeftArrow);
  cmdBack_->setToolTip(QStringLiteral("The pages before these"));
  cmdOn_ = new QToolButton(this);
  cmdOn_->setObjectName(QStringLiteral("cmdPagesOn"));
  cmdOn_->setArrowType(Qt::RightArrow);
  cmdOn_->setToolTip(QStringLiteral("The pages after these"));
  spnPage_ = new QSpinBox(this);
  spnPage_->setObjectName(QStringLiteral("spnPage"));
  // A report without pages still needs a valid range, hence at least 1.
  spnPage_->setRange(1, std::max(1, PageCount()));
  spnPage_->setPrefix(QStringLiteral("Page "));
  // Waits for Enter or loss of focus, so typing 12 does not jump to page 1 first.
  spnPage_->setKeyboardTracking(false);
  lblPages_ = new QLabel(this);
  lblPages_->setObjectName(QStringLiteral("lblPages"));

  cmdPrint_ = new QPushButton(QStringLiteral("Print"), this);
  cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
  cmdSaveAs_ = new QPushButton(QStringLiteral("Save As..."), this);
  cmdSaveAs_->setObjectName(QStringLiteral("cmdSaveAs"));
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  auto* buttons = new QHBoxLayout;
  for (QWidget* pager : std::initializer_list<QWidget*>{cmdBack_, spnPage_, cmdOn_, lblPages_}) {
    buttons->addWidget(pager);
    pager->setVisible(PageCount() > kPagesShown);
  }
  buttons->addStretch();
  buttons->addWidget(cmdSaveAs_);
  buttons->addWidget(cmdPrint_);
  buttons->addWidget(cmdClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtReport_);
  layout->addLayout(buttons);
  resize(900, 700);
  if (PageCount() > kPagesShown)
    cmdPrint_->setToolTip(QStringLiteral("Prints the pages in view; Save As keeps the whole report"));
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { platform_.PrintText(windowTitle(), PlainText()); });
  connect(cmdSaveAs_, &QPushButton::clicked, this, &ReportWindow::SaveAs);
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdBack_, &QToolButton::clicked, this, [this] { ShowPage(first_ - kPagesShown); });
  connect(cmdOn_, &QToolButton::clicked, this, [this] { ShowPage(first_ + kPagesShown); });
  // The box counts pages from 1, ShowPage() from 0.
  connect(spnPage_, &QSpinBox::valueChanged, this, [this](int page) { ShowPage(page - 1); });
  Fill();
}

// The index of the group's last page, inclusive: with 25 pages in groups of 10 and first_ at 20,
// min(25, 30) - 1 = 24. Without pages it is -1, and the loops over the group do nothing.
int ReportWindow::LastShown() const { return std::min(PageCount(), first_ + kPagesShown) - 1; }

void ReportWindow::ShowPage(int page) {
  page = std::clamp(page, 0, std::max(0, PageCount() - 1));
  // Integer division rounds down to the start of a group: in groups of 10, page 37 gives 30.
  const int first = page / kPagesShown * kPagesShown;
  if (first != first_) {
    first_ = first;
    Fill();
  }
  // The page's first line at the top of the view.
  int block = 0;
  // Each line is one block, and the 1 is the ruler block Fill() puts between pages: after pages of
  // 60 and 58 lines the third starts at block 61 + 59 = 120. A change to the blocks Fill() inserts
  // must be matched here.
  for (int p = first_; p < page; ++p) block += static_cast<int>(pages_.Lines(p).size()) + 1;
  QTextCursor at(txtReport_->document()->findBlockByNumber(block));
  txtReport_->setTextCursor(at);
  txtReport_->ensureCursorVisible();
  // Otherwise setValue() would emit valueChanged and run ShowPage() a second time.
  const QSignalBlocker quiet(spnPage_);
  spnPage_->setValue(page + 1);
}

void ReportWindow::Fill() {
  txtReport_->clear();
  QTextCursor cursor(txtReport_->document());
  QTextBlockFormat normal;
  cursor.setBlockFormat(normal);
  for (int p = first_; p <= LastShown(); ++p) {
    if (p > first_) {
      // A thin rule on screen; a new sheet on the printer.
      QTextBlockFormat rule;
      rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
      cursor.insertBlock(rule);
      QTextBlockFormat pageStart;
      pageStart.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      cursor.insertBlock(pageStart);
    }
    const QStringList lines = pages_.Lines(p);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // The page's first line goes into the block already open. Later lines need `normal`, or each
      // would inherit the page break and start a new sheet.
      if (i > 0) cursor.insertBlock(normal);
      cursor.insertText(lines[i]);
    }
  }
  txtReport_->moveCursor(QTextCursor::Start);
  cmdBack_->setEnabled(first_ > 0);
  cmdOn_->setEnabled(LastShown() + 1 < PageCount());
  lblPages_->setText(QStringLiteral("Pages %1-%2 of %3").arg(first_ + 1).arg(LastShown() + 1).arg(PageCount()));
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Escape by itself, as a QDialog does.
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
  // The file is copied, not the text in view, so pages outside the group are saved too.
  if (!platform_.CopyFileTo(path_, *target, &error))
    platform_.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
}

QString ReportWindow::PlainText() const {
  QStringList pages;
  for (int p = first_; p <= LastShown(); ++p) pages.append(pages_.Lines(p).join(QLatin1Char('\n')));
  // The form feed stands only between pages, so no blank sheet follows the last.
  return pages.join(QStringLiteral("\n\f"));
}

ReportWindow* ReportViewer::Open(const QString& path) {
  FileError error;
  std::shared_ptr<const MappedFile> file = platform_.MapFile(path, &error);
  if (!file) {
    platform_.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
    return nullptr;
  }
  const std::string_view bytes = file->Bytes();
  // `bytes` points into the mapping and is valid only while that lives, so the shared pointer goes
  // along with it.
  ReportPages pages(file, bytes);
  file->DropResident();  // the pages are found; each is read again when shown
  auto* window = new ReportWindow(platform_, path, std::move(pages));
  // The window deletes itself once closed, so the returned pointer must not be used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace zph
