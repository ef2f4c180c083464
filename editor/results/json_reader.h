// The fields of a JSON object read for a results file: each read names
// the key and where it lies when it is missing or of another type, and the
// first fault is kept. Every reader stops adding once one is found, so the
// message names the first fault, not a cascade.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace zph {

class JsonReader {
 public:
  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  void Fail(const QString& where, const QString& what);
  // Missing or null: a fault.
  QJsonValue Need(const QJsonObject& o, const QString& key, const QString& where);
  // A number the model could not give is null: NaN here. Missing: a fault.
  float Number(const QJsonObject& o, const QString& key, const QString& where);
  float NumberOf(const QJsonValue& v, const QString& key, const QString& where);
  std::optional<float> OptionalNumber(const QJsonObject& o, const QString& key, const QString& where);
  int Integer(const QJsonObject& o, const QString& key, const QString& where);
  QString Text(const QJsonObject& o, const QString& key, const QString& where);
  QJsonArray Array(const QJsonObject& o, const QString& key, const QString& where);
  QJsonObject Object(const QJsonValue& v, const QString& where);

 private:
  QString error_;
};

}  // namespace zph
