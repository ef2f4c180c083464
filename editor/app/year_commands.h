// The job's year (year/year_settings.h) behind the "Hourly Meteorology"
// group of the Job Parameters page: choosing a meteorology file reads it
// with the model's reader and says what it holds, or why the model would
// refuse it (the file is then not taken); a profile and a limits file may be
// chosen with it, the limits read and listed as the year will count them
// (the pollutant's standards when none is chosen). The choice is kept in
// NAME.year beside the job file as soon as the job has a file, and again
// whenever it is saved under another name; it is read when a job is opened
// and forgotten with the job. With a meteorology file chosen, Run computes
// the year.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "editor/launch/model_run.h"
#include "editor/parameters/year_settings_box.h"
#include "editor/year/met_summary.h"
#include "editor/year/year_settings.h"

namespace zph {

class EditorView;
class JobDocument;

class YearCommands : public QObject {
  Q_OBJECT
 public:
  YearCommands(JobDocument& document, EditorView& view, YearSettingsBox& box, QObject* parent);

  const YearSettings& Settings() const { return settings_; }
  bool RunsAYear() const { return !settings_.met.isEmpty(); }
  // The meteorology file's summary again (its pollutant may have changed):
  // false, with the reason shown and told, when the model would refuse it.
  bool CheckMet(QString* why = nullptr);
  // What Run starts for the year, checked before the job is saved: the
  // deck's one standard run and a meteorology file the model takes; nullopt
  // without a meteorology file. `refused` is set, after a message, when the
  // job cannot run as a year.
  std::optional<YearInputs> YearToRun(bool* refused);

  // Past this many receptor-hours the table of hours (some 40 bytes each)
  // is not asked for: the statistics come without each receptor's hours.
  static constexpr long long kHourlyLimit = 10'000'000;

  void Choose(YearSettingsBox::File file);
  void Clear(YearSettingsBox::File file);

  // The file commands tell of the job's file.
  void JobOpened(const QString& path);
  void JobWritten(const QString& path);
  void JobReset();

 private:
  QString& Field(YearSettingsBox::File file);
  void Show();
  void ShowLimits();
  void WriteSidecar();
  QString Folder() const;

  JobDocument& doc_;
  EditorView& view_;
  YearSettingsBox& box_;
  YearSettings settings_;
  std::optional<MetSummary> summary_;  // of settings_.met, when the model takes it
};

}  // namespace zph
