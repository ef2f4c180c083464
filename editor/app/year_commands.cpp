/*
 * Keeps the chosen files of a year's run in settings_, with the box on screen and a sidecar file
 * on disk following them. A button click changes settings_, then Show reads the files again and
 * fills the box, then WriteSidecar stores the choice. Opening or resetting a job replaces
 * settings_ and shows it without writing. Before a run, YearToRun checks the meteorology once more
 * and hands the paths on, or refuses with a message.
 */
#include "editor/app/year_commands.h"

#include <QFileInfo>
#include <QPushButton>
#include <QStringList>

#include <exception>

#include "editor/app/file_commands.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"
#include "editor/views/editor_view.h"
#include "editor/views/job_document.h"
#include "editor/year/met_summary.h"
#include "model/met/located_error.h"
#include "model/statistics/air_quality_limit.h"
#include "model/year/limits_csv.h"

namespace zph {
namespace {

constexpr const char* kMetFilter =
    "Meteorology (*.sfc;*.csv;*.txt)|*.sfc;*.csv;*.txt|All Files (*.*)|*.*";
constexpr const char* kCsvFilter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*";

QString LimitsText(const std::vector<kestrel::statistics::AirQualityLimit>& limits, int PTYP) {
  const QString unit = PTYP == 4 ? QStringLiteral("ug/m3") : QStringLiteral("ppm");
  QStringList parts;
  // Limits are joined by commas in the order given; an empty list reads "none".
  for (const auto& l : limits)
    parts << QStringLiteral("%1 %2 over %3").arg(l.value).arg(unit, QLatin1String(kestrel::statistics::PeriodName(l.period)));
  return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

}  // namespace

YearCommands::YearCommands(JobDocument& document, EditorView& view, YearSettingsBox& box, QObject* parent)
    : QObject(parent), doc_(document), view_(view), box_(box) {
  for (YearSettingsBox::File f : {YearSettingsBox::kMet, YearSettingsBox::kProfile, YearSettingsBox::kLimits}) {
    // f is captured by value, as the loop variable is gone by the time a button is clicked.
    connect(box_.chooseButton(f), &QPushButton::clicked, this, [this, f] { Choose(f); });
    connect(box_.clearButton(f), &QPushButton::clicked, this, [this, f] { Clear(f); });
  }
  Show();
}

// A reference into settings_, so Choose and Clear change the setting itself; any value but
// kProfile and kLimits means the meteorology file.
QString& YearCommands::Field(YearSettingsBox::File file) {
  switch (file) {
    case YearSettingsBox::kProfile: return settings_.profile;
    case YearSettingsBox::kLimits: return settings_.limits;
    default: return settings_.met;
  }
}

QString YearCommands::Folder() const {
  return JobDialogFolder(doc_.FilePath(), doc_.platform());
}

// Only a meteorology file can be turned down here. A limits file that cannot be read stays chosen,
// and ShowLimits puts the reason in the box.
void YearCommands::Choose(YearSettingsBox::File file) {
  Platform& platform = doc_.platform();
  QString& field = Field(file);
  const QString start = field.isEmpty() ? Folder() : QFileInfo(field).absolutePath();
  const auto path = platform.OpenFileDialog(start, QString::fromLatin1(file == YearSettingsBox::kMet ? kMetFilter : kCsvFilter),
                                            QString());
  if (!path || path->isEmpty()) return;
  const QString previous = field;
  // Set before the check because CheckMet reads the path from settings_; previous restores it on
  // failure.
  field = QFileInfo(*path).absoluteFilePath();
  QString why;
  const bool usable = file != YearSettingsBox::kMet || CheckMet(&why);
  if (!usable) {
    field = previous;
    platform.MsgBox(QStringLiteral("The meteorology file cannot be used:\r\n\r\n%1").arg(why), doc_.ProgramTitle(),
                    MsgButtons::OK, MsgIcon::Exclamation);
  }
  // Needed after a failure too: the failed check emptied summary_ and left its problem in the box,
  // and this brings back the state of the restored path.
  Show();
  if (usable) WriteSidecar();
}

void YearCommands::Clear(YearSettingsBox::File file) {
  Field(file).clear();
  Show();
  WriteSidecar();
}

// True also when no file is chosen, and summary_ is then empty, so a caller may use summary_ only
// when settings_.met is set as well. The outcome depends on the job's PTYP too, not on the file
// alone.
bool YearCommands::CheckMet(QString* why) {
  QString problem;
  summary_.reset();
  if (!settings_.met.isEmpty()) {
    FileError error;
    const auto bytes = doc_.platform().ReadFileBytes(settings_.met, &error);
    if (!bytes) problem = error.BoxText();
    else summary_ = SummariseMet(*bytes, QFileInfo(settings_.met).fileName(), doc_.job().PTYP == 2, &problem);
    box_.ShowMetSummary(summary_ ? summary_->Line() : problem, !summary_);
  } else {
    box_.ShowMetSummary(QString(), false);
  }
  if (why) *why = problem;
  return problem.isEmpty();
}

// nullopt has two meanings: the job's own runs, with `refused` left as the caller set it, or a
// refusal, with `refused` set to true after the message.
std::optional<YearInputs> YearCommands::YearToRun(bool* refused) {
  if (!RunsAYear()) return std::nullopt;
  const JobModel& job = doc_.job();
  const auto refuse = [&](const QString& text) {
    doc_.platform().MsgBox(text, doc_.ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    *refused = true;
    return std::nullopt;
  };
  // Three runs with a standard first one are refused as "3 run(s)"; a single run of another RTYP
  // as "1 run(s), the first not a standard one".
  if (job.RunsInUse() != 1 || job.RunSlot(1).RTYP != 1)
    return refuse(QStringLiteral("A year runs the job's one standard run through every hour of %1, its traffic the base "
                                 "of every hour; this job has %2 run(s)%3.\r\n\r\nKeep one standard run, or clear "
                                 "the meteorology file to run the job's own runs.")
                      .arg(QFileInfo(settings_.met).fileName())
                      .arg(job.RunsInUse())
                      .arg(job.RunSlot(1).RTYP != 1 ? QStringLiteral(", the first not a standard one") : QString()));
  QString why;
  // Read again although Choose checked it: the file or the job's pollutant may have changed since.
  // This also renews summary_, whose hours are used next.
  if (!CheckMet(&why)) return refuse(QStringLiteral("The meteorology file cannot be used:\r\n\r\n%1").arg(why));
  // Widened before multiplying so that a large product cannot overflow int; 20 receptors over 8760
  // hours give 175200, which is compared with kHourlyLimit.
  const long long receptorHours = static_cast<long long>(job.NRECP) * summary_->hours;
  return YearInputs{settings_.met, settings_.profile, settings_.limits, receptorHours <= kHourlyLimit};
}

// The line is blank without a meteorology file, since limits count only in a year. Problems go
// into this line, not a message box, and do not stop a run here.
void YearCommands::ShowLimits() {
  if (settings_.met.isEmpty()) return box_.ShowLimits(QString());
  const int PTYP = doc_.job().PTYP;
  if (settings_.limits.isEmpty())
    return box_.ShowLimits(QStringLiteral("Limits counted: %1 (the standards of the pollutant)")
                               .arg(LimitsText(kestrel::statistics::DefaultLimits(PTYP), PTYP)));
  FileError error;
  const auto bytes = doc_.platform().ReadFileBytes(settings_.limits, &error);
  if (!bytes) return box_.ShowLimits(error.description);
  // ReadLimits reports a bad file by throwing; it is caught here because Show runs from button
  // slots, and an exception must not leave a Qt slot.
  try {
    const auto limits = kestrel::year::ReadLimits(std::string_view(bytes->constData(), std::size_t(bytes->size())),
                                                  QFileInfo(settings_.limits).fileName().toStdString());
    box_.ShowLimits(QStringLiteral("Limits counted: %1").arg(LimitsText(limits, PTYP)));
  } catch (const kestrel::met::LocatedError& e) {
    box_.ShowLimits(QString::fromStdString(e.Text()));
  } catch (const std::exception& e) {
    box_.ShowLimits(QString::fromUtf8(e.what()));
  }
}

void YearCommands::Show() {
  box_.ShowPaths(settings_.met, settings_.profile, settings_.limits);
  CheckMet();
  ShowLimits();
}

void YearCommands::WriteSidecar() {
  const QString job = doc_.FilePath();
  if (job.isEmpty()) return;  // written when the job is first saved
  Platform& platform = doc_.platform();
  const QString sidecar = YearSidecarPath(job);
  FileError error;
  // With nothing chosen the sidecar is removed, so the next opening of the job finds none and
  // starts with empty settings.
  if (settings_.Empty()) {
    if (platform.FileExists(sidecar)) platform.RemoveFile(sidecar, &error);
    return;
  }
  if (!platform.WriteTextFile(sidecar, YearSidecarText(settings_, QFileInfo(job).absolutePath()), &error))
    platform.MsgBox(QFileInfo(sidecar).fileName() + QStringLiteral(": ") + error.BoxText(), QStringLiteral("ERROR"),
                    MsgButtons::OK);
}

void YearCommands::JobOpened(const QString& path) {
  // Emptied first, or a job without a sidecar would take over the files of the job before it.
  settings_ = {};
  Platform& platform = doc_.platform();
  const QString sidecar = YearSidecarPath(path);
  if (platform.FileExists(sidecar)) {
    FileError error;
    const auto bytes = platform.ReadFileBytes(sidecar, &error);
    // A sidecar that cannot be read leaves the settings empty; one read with problems still gives
    // what the parser returned, and the problems are named in one message.
    const YearSidecarRead read = bytes ? ParseYearSidecar(*bytes, QFileInfo(path).absolutePath()) : YearSidecarRead{};
    settings_ = read.settings;
    const QStringList problems = bytes ? read.problems : QStringList{error.BoxText()};
    if (!problems.isEmpty())
      platform.MsgBox(QStringLiteral("%1: %2").arg(QFileInfo(sidecar).fileName(), problems.join(QStringLiteral("; "))),
                      doc_.ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
  }
  Show();
}

// The path passed in is ignored: WriteSidecar asks the document, which must already hold the new
// name. Choices made while the job had no name reach the disk here.
void YearCommands::JobWritten(const QString&) { WriteSidecar(); }

// Only the settings in memory and the box are emptied; a sidecar on disk stays.
void YearCommands::JobReset() {
  settings_ = {};
  Show();
}

}  // namespace zph
