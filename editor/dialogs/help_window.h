// The help window: one of the five plain-text help files that lie beside the
// program, one per tab of the main window, shown read-only and printable.
// One instance, created on first use; closing only hides it.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace zph {

class Platform;

// Topic of main-window tab 1..5: the window's caption and its file's base name.
QString HelpTopic(int tab);
// The topic's file: the program folder, the topic and ".txt".
QString HelpFilePath(const QString& programFolder, const QString& topic);

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit HelpWindow(Platform& platform, QWidget* parent = nullptr);

  void SetText(const QString& topic, const QString& text);
  QString Text() const;
  QPlainTextEdit* txtHelp() const { return txtHelp_; }
  QPushButton* cmdPrint() const { return cmdPrint_; }
  QPushButton* cmdClose() const { return cmdClose_; }

 protected:
  void closeEvent(QCloseEvent* event) override;  // hides instead
  void reject() override;                        // Escape hides too
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Platform& platform_;
  QPlainTextEdit* txtHelp_;
  QPushButton* cmdPrint_;
  QPushButton* cmdClose_;
};

// Shows help topics in the one help window; a missing file is reported and
// leaves the window as it was.
class HelpCommands {
 public:
  HelpCommands(Platform& platform, QString programTitle, QWidget* parent = nullptr);
  ~HelpCommands();

  void ShowTopic(const QString& topic);
  void ShowTab(int tab) { ShowTopic(HelpTopic(tab)); }
  HelpWindow* window() const { return frmHelp_; }  // nullptr before the first help

 private:
  Platform& platform_;
  QString programTitle_;
  QWidget* parent_;
  HelpWindow* frmHelp_ = nullptr;
};

}  // namespace zph
