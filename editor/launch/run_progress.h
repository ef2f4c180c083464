// What the model says on standard error while it runs, read as progress for
// the status bar. Fed the bytes as they arrive, in pieces of any size; a line
// ends at LF, or at CR where a terminal's progress line is redrawn in place.
//
// A line that tells how far the run has come ("[####......] 3/24 runs",
// "run 3 of 24", "40 %", a year's "progress 12 168") gives the fraction
// done; the latest such line wins.
// Every other non-empty line is kept as the model's latest word (an estimate
// of the files' sizes, a warning), and lines starting with "warning" are
// collected for the user. A large job's estimate of its time ("time about
// 3.5 h") is kept to show beside the time taken.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace zph {

class RunProgress {
 public:
  void Feed(std::string_view bytes);

  // 0..1, when a line has said how far the run has come.
  std::optional<double> Fraction() const { return fraction_; }
  // The counts behind the fraction ("3 of 24"), empty when given in percent.
  QString Counts() const { return counts_; }
  // The latest complete line that was not progress, trimmed.
  QString LastWord() const { return lastWord_; }
  QStringList Warnings() const { return warnings_; }

  // "Running the model: 3 of 24 (13 %), 0:12 elapsed of about 3.5 h", or
  // without the parts the model did not give.
  QString StatusText(double elapsedSeconds) const;

  // "0:07", "1:05", "1:01:05".
  static QString Clock(double seconds);

 private:
  void Line(const QString& line);
  bool ReadProgress(const QString& line);  // true when it told how far
  QString pending_;
  std::optional<double> fraction_;
  QString counts_;
  QString lastWord_;
  QString estimate_;  // "3.5 h"
  QStringList warnings_;
};

}  // namespace zph
