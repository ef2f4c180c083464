// The file operations both platforms share: they touch the real disk in the
// scripted platform too, so tests see what a user's machine would.
#pragma once

#include "editor/platform/platform.h"

#include <optional>

namespace zph::fileops {

bool SetCurrentFolder(const QString& folder);
QString CurrentFolder();
bool FileExists(const QString& path);
bool CopyFileTo(const QString& from, const QString& to, FileError* error);
bool RemoveFile(const QString& path, FileError* error);
TextLines ReadTextLines(const QString& path);
bool WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error);
std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error);
std::optional<QString> MakeRunFolder(FileError* error);
void RemoveFolder(const QString& folder);
ProcessResult RunAndWait(const QString& program, const QStringList& arguments);

// Splits bytes into lines on CR LF or LF; a final line end adds no empty line.
QStringList SplitLines(const QByteArray& bytes);

}  // namespace zph::fileops
