// The platform on a real desktop: Qt widgets dialogs, the disk, QProcess.
// On Linux and macOS the text viewer is the editor's own report window, which
// the window code installs with SetTextViewer.
#pragma once

#include "editor/platform/platform.h"

class QTextDocument;

namespace zph {

class QtPlatform : public Platform {
 public:
  QtPlatform();

  MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon = MsgIcon::None) override;
  std::optional<QString> OpenFileDialog(const QString& folder, const QString& filter,
                                        const QString& initialName) override;
  std::optional<QString> SaveFileDialog(const QString& folder, const QString& filter,
                                        const QString& initialName) override;
  void ProcessEvents() override;
  void SetBusyPointer(bool on) override;
  void Beep() override;
  void SendEditKeystroke(EditKey key) override;

  QString ProgramFolder() override;
  bool SetCurrentFolder(const QString& folder) override;
  QString CurrentFolder() override;
  bool FileExists(const QString& path) override;
  bool CopyFileTo(const QString& from, const QString& to, FileError* error) override;
  bool RemoveFile(const QString& path, FileError* error) override;
  TextLines ReadTextLines(const QString& path) override;
  bool WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error) override;
  std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error) override;
  std::shared_ptr<const MappedFile> MapFile(const QString& path, FileError* error) override;
  std::optional<QString> MakeRunFolder(FileError* error) override;
  void RemoveFolder(const QString& folder) override;
  QString UserDataFolder() override;
  QString DocumentsFolder() override;

  std::unique_ptr<ChildProcess> StartChild(const QString& program, const QStringList& arguments,
                                           const QString& folder) override;
  void OpenTextViewer(const QString& path) override;
  bool PrintText(const QString& documentName, const QString& text) override;
  bool PrintPage(const QString& documentName,
                 const std::function<void(QPainter&, const QRectF& page)>& draw) override;
  void SingleShot(int msec, QObject* context, std::function<void()> callback) override;

  const PlatformNames& Names() const override { return names_; }

  QString ClipboardText() override;
  void SetClipboardText(const QString& text) override;
  QVariant Setting(const QString& key, const QVariant& fallback = {}) override;
  void SetSetting(const QString& key, const QVariant& value) override;

  // Who shows a report when OpenTextViewer is called; without one the
  // desktop's handler for text files opens it.
  void SetTextViewer(std::function<void(QString path)> viewer) { viewer_ = std::move(viewer); }

  // The sheets PrintText prints: `text` in a fixed-pitch font, so the
  // report's columns line up on paper, and each form feed starting a new
  // page, as it did on the line printer the report was laid out for.
  static void FillPrintDocument(const QString& text, QTextDocument* document);

  // "Dat Files (*.Dat)|*.dat|All Files (*.*)|*.*" as Qt's "a;;b" list.
  static QString QtFilter(const QString& filter);

 private:
  PlatformNames names_;
  std::function<void(QString)> viewer_;
  bool busy_ = false;
};

}  // namespace zph
