/*
 * Reads typed fields out of parsed JSON objects and keeps the first fault in error_. A fault does
 * not interrupt the caller: each reader still returns a value, such as NaN, 0 or an empty text, so
 * several fields can be read before ok() is tested, but none may be relied on until then. Integer,
 * Text and Array go through Need, which refuses null, while the number readers give null a
 * meaning.
 */
#include "editor/results/json_reader.h"

#include <limits>

namespace zph {

// ok() is judged by error_ being empty, so a fault needs a message that is not empty.
void JsonReader::Fail(const QString& where, const QString& what) {
  if (ok()) error_ = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
}

QJsonValue JsonReader::Need(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = o.value(key);
  if (v.isUndefined() || v.isNull()) Fail(where, QStringLiteral("\"%1\" is missing").arg(key));
  return v;
}

// Need is not used here because null has to reach NumberOf, which makes it NaN.
float JsonReader::Number(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = o.value(key);
  if (v.isUndefined()) Fail(where, QStringLiteral("\"%1\" is missing").arg(key));
  return NumberOf(v, key, where);
}

float JsonReader::NumberOf(const QJsonValue& v, const QString& key, const QString& where) {
  if (v.isNull() || v.isUndefined()) return std::numeric_limits<float>::quiet_NaN();
  if (!v.isDouble()) Fail(where, QStringLiteral("\"%1\" is not a number").arg(key));
  return static_cast<float>(v.toDouble());
}

// A value of the wrong type comes back as 0, not nullopt, so only ok() tells it from a real zero.
std::optional<float> JsonReader::OptionalNumber(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = o.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  if (!v.isDouble()) Fail(where, QStringLiteral("\"%1\" is not a number").arg(key));
  return static_cast<float>(v.toDouble());
}

int JsonReader::Integer(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = Need(o, key, where);
  // toInt() gives 0 for a number that is not whole or does not fit an int, so 2.5 is compared with
  // 0 and refused.
  if (ok() && (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInt())))
    Fail(where, QStringLiteral("\"%1\" is not a whole number").arg(key));
  return v.toInt();
}

QString JsonReader::Text(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = Need(o, key, where);
  if (ok() && !v.isString()) Fail(where, QStringLiteral("\"%1\" is not a text").arg(key));
  return v.toString();
}

QJsonArray JsonReader::Array(const QJsonObject& o, const QString& key, const QString& where) {
  const QJsonValue v = Need(o, key, where);
  if (ok() && !v.isArray()) Fail(where, QStringLiteral("\"%1\" is not a list").arg(key));
  return v.toArray();
}

QJsonObject JsonReader::Object(const QJsonValue& v, const QString& where) {
  if (ok() && !v.isObject()) Fail(where, QStringLiteral("not an object"));
  return v.toObject();
}

}  // namespace zph
