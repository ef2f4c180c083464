// The About window, shown only when asked for: modally, from Help > About
// and from the picture on the Job Parameters page, until Close, Escape or a
// key dismisses it. One instance for the run.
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
  // Centred over `mainWindow`.
  AboutWindow(Platform& platform, QWidget* mainWindow, QString applicationTitle);

  // Help > About and the picture: modal, until closed.
  void ShowModal();

  QPlainTextEdit* txtAbout() const { return txtAbout_; }
  QPushButton* cmdClose() const { return cmdClose_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape and the like: as Close
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Dismiss();

  Platform& platform_;
  QString applicationTitle_;
  QPlainTextEdit* txtAbout_;
  QPushButton* cmdClose_;
};

}  // namespace zph
