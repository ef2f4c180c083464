/*
 * Turns the model's standard error into a fraction done, counts, a last word, warnings and a time
 * estimate, and words them for the status bar. Feed cuts the bytes into lines for Line, which
 * tries ReadProgress first and keeps what is left as text. The unfinished tail waits in pending_
 * for the next Feed, so the calls must follow the order of the bytes.
 */
#include "editor/launch/run_progress.h"

#include <QRegularExpression>

#include <cmath>

namespace zph {

void RunProgress::Feed(std::string_view bytes) {
  pending_ += QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
  qsizetype start = 0;
  for (qsizetype i = 0; i < pending_.size(); ++i) {
    if (pending_[i] != QLatin1Char('\n') && pending_[i] != QLatin1Char('\r')) continue;
    Line(pending_.mid(start, i - start));
    // The LF of a CR LF pair yields an empty line here, which Line drops.
    start = i + 1;
  }
  pending_.remove(0, start);
  // A progress line redrawn in place ends only when the next one starts.
  ReadProgress(pending_.trimmed());
}

void RunProgress::Line(const QString& raw) {
  const QString line = raw.trimmed();
  if (line.isEmpty() || ReadProgress(line)) return;
  lastWord_ = line;
  // A large job's estimate: "..., time about 3.5 h on 15 threads".
  static const QRegularExpression estimate(QStringLiteral("\\btime about ([^,;]+?)(?: on \\d+ threads?)?$"));
  // "time about 3.5 h on 15 threads" gives "3.5 h"; a line without an estimate leaves the earlier
  // one standing.
  if (const QRegularExpressionMatch m = estimate.match(line); m.hasMatch()) estimate_ = m.captured(1);
  if (line.startsWith(QLatin1String("warning"), Qt::CaseInsensitive) ||
      line.contains(QLatin1String(": warning"), Qt::CaseInsensitive))
    warnings_ << line;
}

bool RunProgress::ReadProgress(const QString& line) {
  // A year's --progress: "progress DONE ALL", hours of its time line.
  static const QRegularExpression hours(QStringLiteral("^progress (\\d+) (\\d+)$"));
  if (const QRegularExpressionMatch m = hours.match(line); m.hasMatch()) {
    const double done = m.captured(1).toDouble(), total = m.captured(2).toDouble();
    if (total > 0 && done <= total) {
      fraction_ = done / total;
      counts_ = QStringLiteral("hour %1 of %2").arg(m.captured(1), m.captured(2));
      return true;
    }
  }
  // "3/24" or "3 of 24" with 0 <= done <= total, total > 0; else "40 %".
  static const QRegularExpression counted(QStringLiteral("(\\d+)\\s*(?:/|\\bof\\b)\\s*(\\d+)"));
  static const QRegularExpression percent(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*%"));
  // Pairs that cannot be progress are passed over: in "case 7/2: 3 of 24" the 7 is more than the
  // 2, so 3 of 24 is used.
  QRegularExpressionMatchIterator it = counted.globalMatch(line);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const double done = m.captured(1).toDouble(), total = m.captured(2).toDouble();
    if (total <= 0 || done > total) continue;
    fraction_ = done / total;
    counts_ = QStringLiteral("%1 of %2").arg(m.captured(1), m.captured(2));
    return true;
  }
  if (const QRegularExpressionMatch m = percent.match(line); m.hasMatch() && m.captured(1).toDouble() <= 100) {
    fraction_ = m.captured(1).toDouble() / 100;
    // The counts of an earlier line would no longer match this fraction.
    counts_.clear();
    return true;
  }
  return false;
}

QString RunProgress::Clock(double seconds) {
  // Rounded before it is split, so 59.6 shows as 1:00 and not as 0:60; a negative time counts as
  // 0.
  const long s = std::lround(std::max(0.0, seconds));
  const auto two = [](long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  if (s >= 3600) return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(two(s / 60 % 60), two(s % 60));
  return QStringLiteral("%1:%2").arg(s / 60).arg(two(s % 60));
}

QString RunProgress::StatusText(double elapsedSeconds) const {
  QString text = QStringLiteral("Running the model");
  if (fraction_) {
    const long percentDone = std::lround(*fraction_ * 100);
    text += counts_.isEmpty() ? QStringLiteral(": %1 %").arg(percentDone)
                              : QStringLiteral(": %1 (%2 %)").arg(counts_).arg(percentDone);
  }
  text += QStringLiteral(", %1 elapsed").arg(Clock(elapsedSeconds));
  // Joined with + after the last arg(), so a percent sign in the model's text is not taken for a
  // placeholder.
  if (!estimate_.isEmpty()) text += QStringLiteral(" of about ") + estimate_;
  return text;
}

}  // namespace zph
