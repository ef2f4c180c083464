// The About window: the program's opening window. At start-up it brings up
// the main window and stays in front of it for four seconds (or until a key
// or Close dismisses it); later it is shown modally from Help > About and
// from the picture on the Job Parameters page. One instance for the run.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace zph {

class Platform;

// The About text, one line per entry, each followed by CR LF.
QString AboutText();
// The lines the right button over Close reveals, each followed by CR LF.
QString AboutCreditText();

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  // `mainWindow` is shown at start-up and whenever the About window is closed.
  AboutWindow(Platform& platform, QWidget* mainWindow, QString applicationTitle);

  // The load steps: centre, show the main window, fill the text, show this
  // window in front, repaint, and hide it again 4000 ms later.
  void StartUp();
  // Help > About and the picture: modal, until closed.
  void ShowModal();

  bool TimerEnabled() const { return timerEnabled_; }
  QPlainTextEdit* txtAbout() const { return txtAbout_; }
  QPushButton* cmdClose() const { return cmdClose_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape and the like: as Close
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Dismiss(bool showMain);
  void Centre();

  Platform& platform_;
  QWidget* mainWindow_;
  QString applicationTitle_;
  QPlainTextEdit* txtAbout_;
  QPushButton* cmdClose_;
  bool timerEnabled_ = false;
  int timerGeneration_ = 0;
};

}  // namespace zph
