/*
 * Holds the results of the last run and shows them in the table, the report list, the map and the
 * shares list. RunFinished, or YearFinished for a year, replaces the state; Show then refills the
 * table and list, and ShowReport redraws map and panel and emits `shown` for those who follow. The
 * choice lives in report_, counted from 0, and receptor_, where 0 means none; map clicks, table
 * cells and the report list all end in these two. Refresh compares the open job with the one that
 * ran and marks the results out of date or clears them.
 */
#include "editor/app/results_controller.h"

#include "editor/app/picture_files.h"
#include "editor/app/year_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <set>

#include "editor/dialogs/limit_dialog.h"
#include "editor/job/job_history.h"
#include "editor/launch/model_run.h"
#include "editor/map/results_panel.h"
#include "editor/platform/mapped_file.h"
#include "editor/platform/platform.h"
#include "editor/results/results_csv.h"
#include "editor/views/editor_view.h"
#include "editor/views/job_document.h"
#include "editor/views/map_view.h"
#include "editor/views/results_view.h"

namespace zph {

namespace {

QString HoursText(int hours) { return hours == 1 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(hours); }

}  // namespace

ResultsController::ResultsController(JobDocument& document, EditorView& view, ResultsView& results, MapView& map)
    : QObject(view.DialogParent()),
      doc_(document),
      view_(view),
      results_(results),
      map_(map),
      panel_(new ResultsPanel),
      dock_(new QDockWidget(QStringLiteral("Results"), view.DialogParent())),
      poll_(new QTimer(this)) {
  limits_.Load(doc_.platform());
  proxy_.setSourceModel(&model_);
  // Sorting goes by the UserRole value and not by the text displayed; as text, 10 would come
  // before 9.
  proxy_.setSortRole(Qt::UserRole);
  panel_->table()->setModel(&proxy_);
  dock_->setObjectName(QStringLiteral("dockResults"));
  dock_->setWidget(panel_);
  results_.AddResultsDock(dock_);

  connect(panel_->reportList(), &QComboBox::currentIndexChanged, this, [this](int k) {
    // The index is -1 when the list has no current entry, and a report already chosen needs no
    // second redraw.
    if (k >= 0 && k != report_) SelectReport(k);
  });
  for (QCheckBox* box : {panel_->valueLabels(), panel_->contours(), panel_->shareColour()})
    connect(box, &QCheckBox::toggled, this, [this] { ShowReport(); });
  // setModel gives the table its selection model, so this connection must come after it; another
  // setModel call would replace the selection model and leave this connection behind.
  connect(panel_->table()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { TableCellChosen(); });
  connect(panel_->copyButton(), &QPushButton::clicked, this, &ResultsController::CopyTable);
  connect(panel_->csvButton(), &QPushButton::clicked, this, &ResultsController::ExportCsv);
  connect(panel_->pngButton(), &QPushButton::clicked, this, &ResultsController::ExportPng);
  connect(panel_->svgButton(), &QPushButton::clicked, this, &ResultsController::ExportSvg);
  connect(panel_->printButton(), &QPushButton::clicked, this, &ResultsController::PrintMap);
  connect(panel_->limitsButton(), &QPushButton::clicked, this, &ResultsController::EditLimits);
  // The handler captures this object, which is why the destructor takes it off the map.
  map_.OnMapClicked([this](double x, double y) { MapClicked(x, y); });
  connect(&doc_.history(), &JobHistory::changed, this, &ResultsController::Refresh);
  // Not every change to the job is a history step (a reset, a file read):
  // a look now and then catches those too.
  connect(poll_, &QTimer::timeout, this, &ResultsController::Refresh);
  poll_->start(400);
}

// The map must let go first: its click handler captures this object and its overlay points at the
// results held here.
ResultsController::~ResultsController() {
  map_.OnMapClicked(nullptr);
  map_.SetOverlay(std::nullopt);
  delete dock_;  // its table shows this controller's model
}

void ResultsController::Status(const QString& message) { results_.ShowStatus(message); }

// A failure at any step clears the earlier results as well, so they cannot pass for those of this
// run. `ran` is the job as it was run, kept so that Refresh can tell later edits from it.
void ResultsController::RunFinished(const RunOutcome& outcome, const JobModel& ran, const QString& jobFile) {
  if (outcome.results.isEmpty()) return Clear(QStringLiteral("No results shown: %1.").arg(outcome.resultsError));
  FileError error;
  std::shared_ptr<const MappedFile> mapped = doc_.platform().MapFile(outcome.results, &error);
  if (!mapped) return Clear(QStringLiteral("No results shown: the results file could not be read. %1").arg(error.BoxText()));
  const std::string_view bytes = mapped->Bytes();
  // The year's parser gets its own copy of the bytes, while ParseResults below is given the
  // mapping itself.
  if (outcome.year) return YearFinished(outcome, ran, jobFile, QByteArray(bytes.data(), qsizetype(bytes.size())));
  ResultsParse parse = ParseResults(mapped, bytes, DeckSha256(outcome.deck));
  mapped->DropResident();  // the index is made; shares are read again one receptor at a time
  if (!parse.file) return Clear(QStringLiteral("No results shown: %1.").arg(parse.error));
  if (parse.file->reports.empty()) return Clear(QStringLiteral("No results shown: the run gave no report."));
  // Reached only when the new results are usable. The year and its hours are dropped too, or a
  // plain run would be shown with an earlier year's hours.
  current_ = CurrentResults();
  year_.reset();
  hours_.reset();
  current_.file = std::move(parse.file);
  current_.folder = outcome.folder;
  current_.job = ran;
  current_.jobFile = jobFile;
  current_.outOfDate = false;
  // A snapshot of the year's inputs, empty without a callback; Refresh compares it with the inputs
  // of the moment.
  ranInputs_ = yearInputs ? yearInputs() : QString();
  // The report chosen before is kept if it still exists: index 4 with three new reports becomes 2.
  // The check for an empty list above keeps this from going below 0.
  report_ = std::min(report_, static_cast<int>(current_.file->reports.size()) - 1);
  receptor_ = 0;
  const std::size_t reports = current_.file->reports.size();
  Show(QStringLiteral("Results of %1 %2 from the run of %3.")
           .arg(reports)
           .arg(reports == 1 ? QStringLiteral("report") : QStringLiteral("reports"))
           .arg(QFileInfo(current_.jobFile).fileName()));
}

void ResultsController::YearFinished(const RunOutcome& outcome, const JobModel& ran, const QString& jobFile,
                                     const QByteArray& bytes) {
  YearParse parse = ParseYearResults(bytes, DeckSha256(outcome.deck));
  if (!parse.year) return Clear(QStringLiteral("No results shown: %1.").arg(parse.error));
  current_ = CurrentResults();
  year_ = std::move(parse.year);
  hours_.reset();
  // An empty path means that no table was kept. The reason is stored now, and Hours returns it
  // without trying to read.
  hoursProblem_ = outcome.hourly.isEmpty()
                      ? QStringLiteral("The year kept no table of hours: it has more than %1 million receptor-hours.")
                            .arg(YearCommands::kHourlyLimit / 1'000'000)
                      : QString();
  hourlyPath_ = outcome.hourly;
  // The year's statistics take the place of a run's reports, so the table, map and legend need no
  // separate route for a year.
  current_.file = year_->reports;
  current_.folder = outcome.folder;
  current_.job = ran;
  current_.jobFile = jobFile;
  ranInputs_ = yearInputs ? yearInputs() : QString();
  report_ = std::min(report_, static_cast<int>(current_.file->reports.size()) - 1);
  // A year opens on the second-highest 1-hour value, the one the 1-hour standards are written in.
  for (std::size_t k = 0; k < current_.file->reports.size(); ++k)
    if (current_.file->reports[k].statistic == QLatin1String("second_1h")) report_ = static_cast<int>(k);
  receptor_ = 0;
  Show(QStringLiteral("Statistics of the year from %1 to %2 (%3) from the run of %4.")
           .arg(year_->first, year_->last, year_->HoursLine(), QFileInfo(jobFile).fileName()));
}

// The table is read on the first call and kept, so later calls are quick. The pointer leads into
// hours_ and is good only until the next run or Clear. A failed read stores its reason in
// hoursProblem_, which stops further attempts for the same year.
const HourlyTable* ResultsController::Hours(QString* why) {
  if (hours_) return &*hours_;
  if (!year_ || hourlyPath_.isEmpty() || !hoursProblem_.isEmpty()) {
    *why = hoursProblem_.isEmpty() ? QStringLiteral("Only a year's results have hours.") : hoursProblem_;
    return nullptr;
  }
  doc_.platform().SetBusyPointer(true);
  QString error;
  hours_ = HourlyTable::Read(hourlyPath_, static_cast<int>(year_->receptors.size()), &error);
  // Reset straight after the read, ahead of both returns, so a failure does not leave the busy
  // pointer on.
  doc_.platform().SetBusyPointer(false);
  if (!hours_) {
    hoursProblem_ = QStringLiteral("The year's table of hours cannot be read: %1").arg(error);
    *why = hoursProblem_;
    return nullptr;
  }
  return &*hours_;
}

// The map's overlay still points at the results dropped here, so Show must follow at once: through
// ShowReport it gives the map an empty overlay.
void ResultsController::Clear(const QString& message) {
  current_ = CurrentResults();
  year_.reset();
  hours_.reset();
  hourlyPath_.clear();
  report_ = 0;
  receptor_ = 0;
  Show(message);
}

void ResultsController::Show(const QString& message) {
  model_.SetResults(current_.file ? &*current_.file : nullptr, &limits_);
  model_.SetOutOfDate(current_.outOfDate);
  QComboBox* selector = panel_->reportList();
  {
    // Adding the first entry to an empty combo box makes it current. Unblocked, that would call
    // SelectReport(0) halfway through the filling and lose a report_ of, say, 2.
    const QSignalBlocker block(selector);
    selector->clear();
    if (current_.file)
      for (std::size_t k = 0; k < current_.file->reports.size(); ++k)
        selector->addItem(current_.file->reports[k].Label(static_cast<int>(k) + 1));
    selector->setCurrentIndex(current_.Has() ? report_ : -1);
  }
  if (current_.Has()) dock_->show();
  panel_->table()->resizeColumnsToContents();
  ShowReport();
  Status(message);
}

// Gathers the results, the choices and the state of the check boxes into one value for the map and
// for exports. It holds a pointer to the results, so it must not be used after they are replaced.
std::optional<MapOverlay> ResultsController::Overlay() const {
  if (!current_.Has()) return std::nullopt;
  MapOverlay o;
  o.file = &*current_.file;
  o.report = report_;
  o.scale = ScaleOfReport(o.Report());
  o.limit = limits_.ForReport(*o.file, o.Report());
  o.labels = panel_->valueLabels()->isChecked();
  o.contours = panel_->contours()->isChecked();
  o.outOfDate = current_.outOfDate;
  o.selectedReceptor = receptor_;
  // A receptor can be absent from the report; then no shares are set.
  if (const ResultsReceptor* r = o.Report().Receptor(receptor_)) o.selectedShares = o.file->Shares(*r);
  o.lengthFactor = LengthFactor();
  o.shareStyle = panel_->shareColour()->isChecked() ? ShareStyle::Colour : ShareStyle::Width;
  return o;
}

// Turns lengths of the results into the job's present unit. Results in feet with a job in metres
// give 0.3048 / 1, so 100 ft are drawn at 30.48. The division needs a SCALE above 0; Refresh
// clears the results when it is not.
double ResultsController::LengthFactor() const {
  if (!current_.Has()) return 1;
  // Metres per unit of the results' lengths, and of the job's now.
  const double results = current_.file->lengthUnit == QLatin1String("ft") ? 0.3048 : 1.0;
  const double job = doc_.job().SCALE;
  // Widened to double, 0.3048f is not exactly 0.3048. The exact value takes its place, so feet
  // over feet gives 1; the next line rounds off what little may remain in other cases.
  const double factor = results / (job == 0.3048f ? 0.3048 : job);
  return std::fabs(factor - 1) < 1e-9 ? 1 : factor;
}

// Nothing means that there are no results or no limit for the report, which is different from a
// count of 0.
std::optional<int> ResultsController::AboveLimitCount() const {
  if (!current_.Has()) return std::nullopt;
  const ResultsReport& report = current_.file->reports[report_];
  const std::optional<double> limit = limits_.ForReport(*current_.file, report);
  if (!limit) return std::nullopt;
  return CountAbove(report, *limit);
}

// Redraws all that depends on the chosen report, receptor or check boxes. The overlay is set
// before the map is drawn, as drawing uses it. Both ways out refresh the shares and emit `shown`,
// so followers also hear when results are cleared.
void ResultsController::ShowReport() {
  const std::optional<MapOverlay> overlay = Overlay();
  map_.SetOverlay(overlay);
  map_.DrawMap();
  if (!overlay) {
    panel_->legend()->Show(std::nullopt, QString(), std::nullopt);
    panel_->limitLine()->clear();
    panel_->stateLine()->clear();
    ShowShares();
    emit shown();
    return;
  }
  const ResultsReport& report = overlay->Report();
  panel_->legend()->Show(overlay->scale, report.unit, overlay->limit);
  panel_->yearLine()->setVisible(year_.has_value());
  // One arg call fills all markers together, so a percent sign in the station's text is not taken
  // for a marker.
  if (year_)
    panel_->yearLine()->setText(QStringLiteral("Year %1 to %2 (%3%4): %5")
                                    .arg(year_->first, year_->last, year_->metFormat,
                                         year_->station.isEmpty() ? QString() : QStringLiteral(", ") + year_->station,
                                         year_->HoursLine()));
  if (report.IsStatistic()) {
    panel_->limitLine()->setText(
        overlay->limit ? QStringLiteral("Limit %1 %2: %3 of %4 receptors above")
                             .arg(*overlay->limit)
                             .arg(report.unit)
                             .arg(*AboveLimitCount())
                             .arg(report.receptors.size())
                       : QStringLiteral("No limit the year counted applies to the %1.").arg(report.Title().toLower()));
  } else if (overlay->limit) {
    // The count can be read unchecked here: the overlay's limit comes from the same ForReport
    // lookup that AboveLimitCount makes.
    const int above = *AboveLimitCount();
    panel_->limitLine()->setText(QStringLiteral("Limit %1 %2 over %3: %4 of %5 receptors above")
                                    .arg(*overlay->limit)
                                    .arg(report.unit.trimmed().toLower(), HoursText(report.Hours()))
                                    .arg(above)
                                    .arg(report.receptors.size()));
  } else {
    panel_->limitLine()->setText(QStringLiteral("No limit value for %1 over %2 in %3")
                                    .arg(LimitValues::PollutantName(current_.file->pollutantType),
                                         HoursText(report.Hours()), report.unit));
  }
  panel_->stateLine()->setText(current_.outOfDate ? QStringLiteral("Out of date: the job was changed after this run.")
                                                 : QString());
  ShowShares();
  emit shown();
}

void ResultsController::ShowShares() {
  QTableWidget* shares = panel_->shares();
  shares->setRowCount(0);
  if (!current_.Has() || receptor_ == 0) return;
  const ResultsReceptor* r = current_.file->reports[report_].Receptor(receptor_);
  // A receptor stays selected when the report changes, and the new report may not have it; the
  // list is then left empty.
  if (!r) return;
  const std::vector<float> values = current_.file->Shares(*r);
  for (std::size_t l = 0; l < values.size(); ++l) {
    const int row = shares->rowCount();
    shares->insertRow(row);
    // A share without a link record is named by its number from 1: with three links, the share at
    // index 3 is called "4".
    const QString name = l < current_.file->links.size() ? current_.file->links[l].name : QString::number(l + 1);
    shares->setItem(row, 0, new QTableWidgetItem(name));
    shares->setItem(row, 1, new QTableWidgetItem(FloatText(values[l])));
  }
}

// Runs after each history step and on the timer, so it must do nothing when nothing has changed.
// The length unit is tested first, because drawing divides by it.
void ResultsController::Refresh() {
  if (!current_.Has()) return;
  if (!(doc_.job().SCALE > 0))
    return Clear(QStringLiteral("Results cleared: the job's length unit gives no place to draw them."));
  const bool sameJob = current_.job.SameJob(doc_.job());
  const bool anotherFile = doc_.FilePath() != current_.jobFile;
  const bool historyCleared = doc_.history().Count() == 0;
  // A differing job alone counts as an edit. It is another job only if the file path differs too
  // or the history is empty. Saving under a new name changes the path but not the job, so the
  // results stay.
  if (!sameJob && (anotherFile || historyCleared)) return Clear(QStringLiteral("Results cleared: another job was opened."));
  // Another meteorology file, profile or limits make the results another year's.
  const bool same = sameJob && (!yearInputs || yearInputs() == ranInputs_);
  // Returns when the mark is already right, for example when the job matches and the results are
  // not out of date; otherwise the timer would redraw the map on every tick.
  if (same == !current_.outOfDate) return;
  current_.outOfDate = !same;
  model_.SetOutOfDate(current_.outOfDate);
  ShowReport();
  // The mark can also go away: undoing the edits makes the job equal to the one that ran.
  Status(current_.outOfDate ? QStringLiteral("The results are out of date: run the job again.")
                            : QStringLiteral("The results match the job again."));
}

void ResultsController::SelectReport(int report) {
  if (!current_.Has() || report < 0 || report >= static_cast<int>(current_.file->reports.size())) return;
  report_ = report;
  // Without the block the list would report the change and call back into this method.
  const QSignalBlocker block(panel_->reportList());
  panel_->reportList()->setCurrentIndex(report);
  // The table's cell follows: the same receptor in the report chosen.
  const int row = model_.RowOfReceptor(receptor_);
  // The row is one of the source model; the proxy maps it to where sorting has put it. Column 0
  // holds the names, so report 0 stands in column 1.
  if (receptor_ > 0 && row >= 0) {
    // Keeps the move from running TableCellChosen, which would redraw once more.
    const QSignalBlocker quiet(panel_->table()->selectionModel());
    panel_->table()->setCurrentIndex(proxy_.mapFromSource(model_.index(row, report + 1)));
  }
  ShowReport();
}

// 0 selects none. The table's current cell is left where it is.
void ResultsController::SelectReceptor(int receptor) {
  receptor_ = receptor;
  ShowReport();
}

// Distances are measured in pixels, so the reach around a receptor is the same at any zoom. `best`
// starts as that reach and shrinks: a receptor 5 pixels away gives way to one at 3, and at equal
// distance the later one wins. With none in reach `nearest` stays 0, which ends the selection.
void ResultsController::MapClicked(double x, double y) {
  if (!current_.Has()) return;
  const QPointF at = map_.ToPixel({x, y});
  int nearest = 0;
  double best = kReceptorHalfSide + 4;
  const double factor = LengthFactor();
  for (const ResultsReceptor& r : current_.file->reports[report_].receptors) {
    // Results keep the unit of their run, so they are converted before the map places them.
    const QPointF p = map_.ToPixel({r.x * factor, r.y * factor});
    const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
    if (d <= best) {
      best = d;
      nearest = r.index;
    }
  }
  SelectReceptor(nearest);
}

void ResultsController::TableCellChosen() {
  const QModelIndex index = proxy_.mapToSource(panel_->table()->currentIndex());
  if (!index.isValid()) return;
  // Set before the report is changed, since SelectReport looks up the table row of this receptor.
  receptor_ = model_.ReceptorOfRow(index.row());
  // A cell in the name column keeps the report; one in another report's column switches to it, and
  // SelectReport then does the redraw.
  if (index.column() >= 1 && model_.ReportOfColumn(index.column()) != report_)
    return SelectReport(model_.ReportOfColumn(index.column()));
  ShowReport();
}

void ResultsController::CopyTable() {
  if (!current_.Has()) return;
  // The selected cells' rows and columns in the order shown; the whole
  // table when nothing is selected. The name column always leads.
  std::set<int> viewRows, viewColumns;
  // The sets sort and drop repeats, and the copy is the full block of rows and columns. Cells
  // (2,3), (2,5) and (4,3) give rows 2 and 4 with columns 0, 3 and 5, so cell (4,5) is copied too.
  for (const QModelIndex& i : panel_->table()->selectionModel()->selectedIndexes()) {
    viewRows.insert(i.row());
    viewColumns.insert(i.column());
  }
  if (viewRows.empty()) {
    for (int r = 0; r < proxy_.rowCount(); ++r) viewRows.insert(r);
    for (int c = 0; c < proxy_.columnCount(); ++c) viewColumns.insert(c);
  }
  viewColumns.insert(0);
  std::vector<int> rows, columns(viewColumns.begin(), viewColumns.end());
  // The text is made from the source model, so the rows shown are mapped back; their order stays
  // that of the view.
  for (int r : viewRows) rows.push_back(proxy_.mapToSource(proxy_.index(r, 0)).row());
  doc_.platform().SetClipboardText(model_.TsvText(rows, columns));
  Status(QStringLiteral("%1 row(s) copied.").arg(rows.size()));
}

// The folder and name suggested are those of the job file that ran, even if the open job has since
// been saved elsewhere. The bytes are complete before the question, so a cancelled dialog leaves
// no partial file.
void ResultsController::SaveBesideJob(const QString& filter, const QString& suffix, const QByteArray& bytes) {
  Platform& platform = doc_.platform();
  const QFileInfo job(current_.jobFile);
  const std::optional<QString> path =
      platform.SaveFileDialog(job.absolutePath(), filter, job.completeBaseName() + suffix);
  if (!path) return;
  FileError error;
  if (!platform.WriteTextFile(*path, bytes, &error))
    return (void)platform.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
  Status(QStringLiteral("Written: %1").arg(*path));
}

void ResultsController::ExportCsv() {
  if (!current_.Has()) return;
  // A year has its own table and suffix, so its suggested name differs from that of a plain run:
  // "junction_statistics.csv" beside "junction.csv".
  if (year_)
    return SaveBesideJob(QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"), QStringLiteral("_statistics.csv"),
                         StatisticsCsv(*year_));
  SaveBesideJob(QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"), QStringLiteral(".csv"),
       ResultsCsv(*current_.file));
}

void ResultsController::ExportPng() {
  SaveBesideJob(QStringLiteral("PNG Images (*.png)|*.png|All Files (*.*)|*.*"), QStringLiteral(".png"),
       MapPng(QSize(1200, 900)));
}

void ResultsController::ExportSvg() {
  SaveBesideJob(QStringLiteral("SVG Drawings (*.svg)|*.svg|All Files (*.*)|*.*"), QStringLiteral(".svg"),
       MapSvg(QSize(1200, 900)));
}

// Names the sheet after the results' own title, not the open job's, which may have been edited
// since. Reports are numbered from 1 for the reader, hence the added 1.
QString ResultsController::SheetTitle() const {
  const QString job = QString::fromLatin1(doc_.job().JOB.str()).trimmed();
  if (!current_.Has()) return job;
  const ResultsReport& report = current_.file->reports[report_];
  QString title = QStringLiteral("%1 - report %2 - %3 (%4)")
                      .arg(current_.file->title, report.Label(report_ + 1), current_.file->pollutantName, report.unit);
  if (current_.outOfDate) title += QStringLiteral(" - out of date");
  return title;
}

QByteArray ResultsController::MapPng(QSize size) const {
  return PngBytes(size, [&](QPainter& p) { DrawSheet(p, size); });
}

QByteArray ResultsController::MapSvg(QSize size) const {
  return SvgBytes(size, SheetTitle(), [&](QPainter& p) { DrawSheet(p, size); });
}

// PNG and SVG share this drawing, so they show the same sheet. Without results the overlay is
// null, and the job is drawn alone with metres as its unit.
void ResultsController::DrawSheet(QPainter& p, QSize size) const {
  const std::optional<MapOverlay> overlay = Overlay();
  DrawMapSheet(p, QRectF(QPointF(0, 0), QSizeF(size)), doc_.job(), overlay ? &*overlay : nullptr, SheetTitle(),
               current_.Has() ? current_.file->lengthUnit : QStringLiteral("m"));
}

void ResultsController::PrintMap() {
  const std::optional<MapOverlay> overlay = Overlay();
  const QString title = SheetTitle();
  const QString unit = current_.Has() ? current_.file->lengthUnit : QStringLiteral("m");
  const JobModel& job = doc_.job();
  // The drawing captures locals by reference, so it must run before PrintPage returns. It fills
  // the page rectangle it is handed instead of a fixed size.
  if (!doc_.platform().PrintPage(title, [&](QPainter& p, const QRectF& page) {
        DrawMapSheet(p, page, job, overlay ? &*overlay : nullptr, title, unit);
      }))
    Status(QStringLiteral("The map could not be printed: no printer is available."));
}

// Saved first, then handed to the table and the map, whose legend and counts depend on the limits.
// The chosen report and receptor stay as they are.
void ResultsController::SetLimits(std::vector<LimitValue> limits) {
  limits_.SetAll(std::move(limits));
  limits_.Save(doc_.platform());
  model_.SetResults(current_.file ? &*current_.file : nullptr, &limits_);
  ShowReport();
}

void ResultsController::EditLimits() {
  LimitDialog dialog(doc_.platform(), limits_.All(), view_.DialogParent());
  if (dialog.exec() != QDialog::Accepted) return;
  int bad = 0;
  SetLimits(dialog.Values(&bad));
}

}  // namespace zph
