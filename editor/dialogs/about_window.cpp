/*
 * Shows a fixed text in a modal window that is hidden, not destroyed, when dismissed. The Close
 * button, the close box, Escape and key presses in the two controls lead to Dismiss, whose hide()
 * ends the exec() that ShowModal is waiting in. The controls would otherwise handle keys
 * themselves, so the window filters their events. A right click on Close opens the credit text in
 * a message box and leaves the window up.
 */
#include "editor/dialogs/about_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/platform/platform.h"

namespace zph {

namespace {

QString Lines(std::initializer_list<const char*> lines) {
  QString text;
  for (const char* line : lines) text += QString::fromLatin1(line) + QStringLiteral("\r\n");
  return text;
}

}  // namespace

QString AboutText() {
  return Lines({"ZPH - A Graphical User Interface for",
                "KESTREL - A Dispersion Model for Predicting",
                "Air Pollutant Concentrations Near Roadways",
                "",
                "Version 1.31",
                "",
                "Written By:",
                "The Kestrel/ZPH project",
                "Editor and launcher for the Kestrel model",
                "Built from the project's own sources",
                "Questions and reports: see the project's README",
                "",
                "Sponsored By:",
                "The Kestrel/ZPH project",
                "Kestrel model and ZPH editor,",
                "built and tested together",
                "",
                "For further information and documentation:",
                "README.md in the Kestrel/ZPH source folder"});
}

QString AboutCreditText() {
  return Lines({"Written in 1998 by:", "The Kestrel/ZPH project team (editor and model)",
                "The Kestrel/ZPH project",
                "Contact: see the project's README",
                "Reports: see the project's README"});
}

AboutWindow::AboutWindow(Platform& platform, QWidget* mainWindow, QString applicationTitle)
    : QDialog(mainWindow),
      platform_(platform),
      applicationTitle_(std::move(applicationTitle)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QString());
  txtAbout_ = new QPlainTextEdit(this);
  txtAbout_->setObjectName(QStringLiteral("txtAbout"));
  txtAbout_->setReadOnly(true);
  txtAbout_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtAbout_->installEventFilter(this);
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setToolTip(QStringLiteral("Click here to close this dialog box"));
  cmdClose_->setAutoDefault(false);
  cmdClose_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtAbout_);
  layout->addWidget(cmdClose_, 0, Qt::AlignHCenter);
  resize(420, 400);
  connect(cmdClose_, &QPushButton::clicked, this, [this] { Dismiss(); });
}

void AboutWindow::ShowModal() {
  // The text is put in at the first showing and kept, as the window is reused. The CR LF pairs
  // suit a message box; the text control needs only the line feed.
  if (txtAbout_->toPlainText().isEmpty())
    txtAbout_->setPlainText(QString(AboutText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  exec();
}

// Hiding a dialog ends its exec() loop, and the object stays ready for the next ShowModal.
void AboutWindow::Dismiss() { hide(); }

// A key pressed on the window itself only hides it.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  Dismiss();
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  // Ignored so that Qt does not go on to close the window itself; hiding is all that happens.
  event->ignore();
  Dismiss();
}

void AboutWindow::reject() { Dismiss(); }

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (watched == txtAbout_) {
    if (t == QEvent::KeyPress) {
      Dismiss();
      return true;
    }
    // The release and the shortcut query are swallowed as well, so the text control acts on no
    // part of a key stroke.
    if (t == QEvent::KeyRelease || t == QEvent::ShortcutOverride) return true;
  } else if (watched == cmdClose_) {
    // Space would otherwise work the button; here any key dismisses at once.
    if (t == QEvent::KeyPress) {
      Dismiss();
      return true;
    }
    // A push button clicks on the left button only, which leaves the right one free for the
    // credits. As with a normal click, the release must fall inside the button, so dragging off it
    // cancels.
    if (t == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        cmdClose_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      platform_.MsgBox(AboutCreditText(), applicationTitle_, MsgButtons::OK, MsgIcon::Information);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zph
