/*
 * Reads a topic's text file and shows it in a single non-modal window. ShowTab turns a tab number
 * into a topic, and ShowTopic reads the file before it touches the window, so a failed read leaves
 * the text on screen alone. The window is created by the first successful read and only hidden on
 * closing, which lets later topics reuse it. Print sends the current caption and text to the
 * platform.
 */
#include "editor/dialogs/help_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/platform/fixed_font.h"
#include "editor/platform/platform.h"

namespace zph {

QString HelpTopic(int tab) {
  static const char* const kTopics[] = {"Job Parameters Help", "Link Geometry Help",
                                        "Link Activity Help", "Run Conditions Help",
                                        "Receptor Positions Help"};
  // A tab outside 1 to 5 falls back on the first topic, which also keeps the index below inside
  // the table: tab 5 reads entry 4.
  if (tab < 1 || tab > 5) tab = 1;
  return QString::fromLatin1(kTopics[tab - 1]);
}

QString HelpFilePath(const QString& programFolder, const QString& topic) {
  return programFolder + QLatin1Char('/') + topic + QStringLiteral(".txt");
}

HelpWindow::HelpWindow(Platform& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(QStringLiteral("Help"));
  setModal(false);
  txtHelp_ = new QPlainTextEdit(this);
  txtHelp_->setObjectName(QStringLiteral("txtHelp"));
  txtHelp_->setReadOnly(true);
  txtHelp_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtHelp_->setFont(FixedPitchFont());
  txtHelp_->installEventFilter(this);
  cmdPrint_ = new QPushButton(QStringLiteral("Print"), this);
  cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  // With auto-default on, Enter in the dialog could press Print or Close.
  cmdPrint_->setAutoDefault(false);
  cmdClose_->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdPrint_);
  buttons->addWidget(cmdClose_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtHelp_);
  layout->addLayout(buttons);
  resize(720, 520);
  // Centres the window on the primary screen's free area: on one 1920 wide starting at 0, a window
  // 720 wide goes to x = 600. Without a screen it is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }

  // Caption and text are read at the click, so the topic printed is the one shown at that moment.
  connect(cmdPrint_, &QPushButton::clicked, this,
          [this] { platform_.PrintText(windowTitle(), Text()); });
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::hide);
}

void HelpWindow::SetText(const QString& topic, const QString& text) {
  txtHelp_->setPlainText(text);
  setWindowTitle(topic);
}

QString HelpWindow::Text() const { return txtHelp_->toPlainText(); }

void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void HelpWindow::reject() { hide(); }

// The text cannot be changed from the keyboard: every key is swallowed.
// Scrolling is by the mouse.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtHelp_) {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride ||
        t == QEvent::InputMethod) {
      event->accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

HelpCommands::HelpCommands(Platform& platform, QString programTitle, QWidget* parent)
    : platform_(platform), programTitle_(std::move(programTitle)), parent_(parent) {}

// With a parent, Qt's object tree deletes the window; without one it has no other owner. Deleting
// a null pointer does nothing, so this also holds when help was not opened.
HelpCommands::~HelpCommands() {
  if (!parent_) delete frmHelp_;
}

void HelpCommands::ShowTopic(const QString& topic) {
  const TextLines file = platform_.ReadTextLines(HelpFilePath(platform_.ProgramFolder(), topic));
  if (!file.ok) {
    platform_.MsgBox(QStringLiteral("Could not open help file.\r\nPlease ensure that the file '") +
                         topic + QStringLiteral(".txt' is in the program folder."),
                     programTitle_, MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  QString text;
  for (const QString& line : file.lines) text += line + QLatin1Char('\n');
  if (!frmHelp_) frmHelp_ = new HelpWindow(platform_, parent_);
  frmHelp_->SetText(topic, text);
  frmHelp_->show();
  // The window may already be open behind others, where show() alone would change nothing.
  frmHelp_->raise();
  frmHelp_->activateWindow();
}

}  // namespace zph
