// The file operations both platforms share: they touch the real disk in the
// scripted platform too, so tests see what a user's machine would. A failure
// names the file, what was being done and the system's reason in words.
#pragma once

#include <QFileDevice>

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
QString DocumentsFolder();

// Splits bytes into lines on CR LF or LF; a final line end adds no empty line.
QStringList SplitLines(const QByteArray& bytes);

// The reason for a failure with the system's error number `err` (errno, 0
// when unknown) on `path`, opened for reading or writing: "the folder is
// read-only", "the disk is full", "there is no such file", ...
enum class Access { Read, Write };
QString Reason(int err, const QString& path, Access access);

// Fill `error` (may be null) for a file that could not be opened, or whose
// bytes could not be read or written; `errno` is taken as the system left it.
void FailOpen(FileError* error, const QString& path, Access access, const QString& action);
void FailIo(FileError* error, const QString& path, QFileDevice::FileError code, const QString& action);

}  // namespace zph::fileops
