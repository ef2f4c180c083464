#include "editor/app/gis_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "editor/dialogs/import_dialog.h"
#include "editor/dialogs/layer_choice_dialog.h"
#include "editor/gis/contour_export.h"
#include "editor/gis/raster_export.h"
#include "editor/results/value_names.h"
#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/dialogs/layout_dialogs.h"
#include "editor/map/map_picture.h"
#include "editor/platform/platform.h"
#include "editor/app/file_commands.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {
namespace {

constexpr const char* kGisFilter =
    "GIS Files (*.geojson;*.json;*.shp;*.gpkg;*.kml;*.csv)|*.geojson;*.json;*.shp;*.gpkg;*.kml;*.csv|"
    "All Files (*.*)|*.*";
constexpr const char* kExportFilter = "GeoPackage (*.gpkg)|*.gpkg|GeoJSON (*.geojson)|*.geojson";
constexpr const char* kRasterFilter = "GeoTIFF (*.tif)|*.tif;*.tiff";

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  return action;
}

}  // namespace

GisCommands::GisCommands(MainWindow& window) : QObject(&window), window_(window) {
  // Before Help, where menus of a window's own commands go.
  QMenuBar* bar = window.menuBar();
  QAction* before = bar->actions().isEmpty() ? nullptr : bar->actions().last();
  menu_ = new QMenu(QStringLiteral("&Geometry"), bar);
  menu_->setObjectName(QStringLiteral("mnuGeometry"));
  bar->insertMenu(before, menu_);
  importLinks_ = Item(menu_, "mnuGImportLinks", QStringLiteral("Import &Links..."));
  importReceptors_ = Item(menu_, "mnuGImportReceptors", QStringLiteral("Import &Receptors..."));
  export_ = Item(menu_, "mnuGExport", QStringLiteral("&Export Links and Receptors..."));
  exportContours_ = Item(menu_, "mnuGExportContours", QStringLiteral("Export &Contours..."));
  exportRaster_ = Item(menu_, "mnuGExportRaster", QStringLiteral("Export Ra&ster (GeoTIFF)..."));
  menu_->addSeparator();
  grid_ = Item(menu_, "mnuGReceptorGrid", QStringLiteral("Receptor &Grid..."));
  nearRoad_ = Item(menu_, "mnuGNearRoad", QStringLiteral("&Near-Road Receptors..."));
  menu_->addSeparator();
  deleteReceptors_ = Item(menu_, "mnuGDeleteReceptors", QStringLiteral("Delete All Re&ceptors"));
  deleteLinks_ = Item(menu_, "mnuGDeleteLinks", QStringLiteral("Delete All L&inks"));
  connect(importLinks_, &QAction::triggered, this, &GisCommands::ImportLinks);
  connect(importReceptors_, &QAction::triggered, this, &GisCommands::ImportReceptors);
  connect(export_, &QAction::triggered, this, &GisCommands::Export);
  connect(exportContours_, &QAction::triggered, this, &GisCommands::ExportContours);
  connect(exportRaster_, &QAction::triggered, this, &GisCommands::ExportRaster);
  connect(grid_, &QAction::triggered, this, &GisCommands::ReceptorGrid);
  connect(nearRoad_, &QAction::triggered, this, &GisCommands::NearRoadReceptors);
  connect(deleteReceptors_, &QAction::triggered, this, &GisCommands::DeleteReceptors);
  connect(deleteLinks_, &QAction::triggered, this, &GisCommands::DeleteLinks);
}

int GisCommands::Run(QDialog& dialog) { return runDialog ? runDialog(dialog) : dialog.exec(); }

QString GisCommands::JobPath() const {
  const QString path = window_.txtControlFile()->text();
  return path.isEmpty() || path == QLatin1String(kNoFileName) ? QString() : path;
}

void GisCommands::Refuse(const QString& title, const QString& text) {
  window_.platform().MsgBox(text, title, MsgButtons::OK, MsgIcon::Exclamation);
}

// One undo step that also shows its result, so undo and redo find the
// window as the change left it.
void GisCommands::Change(const QString& step, const std::function<void(JobModel&)>& change) {
  window_.history().Apply(step, [this, &change](JobModel& job) {
    change(job);
    const bool wasBusy = window_.Busy();
    window_.Busy() = true;
    window_.ReadData();
    window_.Busy() = wasBusy;
    window_.DrawMap();
  });
}

void GisCommands::Import(What what) {
  const bool links = what == What::Links;
  const QString title = links ? QStringLiteral("Import Links") : QStringLiteral("Import Receptors");
  Platform& platform = window_.platform();
  const QString folder = JobPath().isEmpty() ? platform.CurrentFolder() : QFileInfo(JobPath()).absolutePath();
  const auto path = platform.OpenFileDialog(folder, QString::fromLatin1(kGisFilter), QString());
  if (!path || path->isEmpty()) return;
  std::string error;
  const auto layers = gis::ListLayers(path->toStdString(), &error);
  if (!layers) return Refuse(title, QString::fromStdString(error));
  int chosen = 0;
  if (layers->size() > 1) {
    gis::LayerChoiceDialog choice(QFileInfo(*path).fileName(), *layers,
                                  links ? QStringLiteral("Line") : QStringLiteral("Point"), &window_);
    if (Run(choice) != QDialog::Accepted || choice.Chosen() < 0) return;
    chosen = choice.Chosen();
  }
  auto layer = gis::ReadVectorLayer(path->toStdString(), &error, chosen);
  if (!layer) return Refuse(title, QString::fromStdString(error));
  gis::ImportDialog dialog(links ? gis::ImportDialog::Kind::Links : gis::ImportDialog::Kind::Receptors,
                           std::move(*layer), window_.job(), ref_, &window_);
  if (Run(dialog) != QDialog::Accepted || !dialog.Problem().isEmpty()) return;
  Change(title, [&](JobModel& job) {
    if (links) gis::AddLinks(job, dialog.links());
    else gis::AddReceptors(job, dialog.receptors());
  });
  if (!ref_.Valid()) {
    ref_ = dialog.ref();
    WriteSidecar();
  }
  window_.ShowPage(links ? 2 : 5);
}

void GisCommands::ImportLinks() { Import(What::Links); }
void GisCommands::ImportReceptors() { Import(What::Receptors); }

QString GisCommands::ExportFolder() const {
  return JobPath().isEmpty() ? window_.platform().CurrentFolder() : QFileInfo(JobPath()).absolutePath();
}

// The job file's name, or for a job not yet saved its title as a file name.
QString GisCommands::ExportName(const char* suffix) const {
  QString base = JobPath().isEmpty() ? CleanName(QString::fromLatin1(window_.job().JOB.str()))
                                     : QFileInfo(JobPath()).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("job");
  return base + QLatin1String(suffix);
}

void GisCommands::Export() {
  const QString title = QStringLiteral("Export Links and Receptors");
  if (!ref_.Valid())
    return Refuse(title, QStringLiteral("The job has no coordinate system yet: it gets one from its first "
                                        "import of links or receptors from a GIS file."));
  const auto path = window_.platform().SaveFileDialog(ExportFolder(), QString::fromLatin1(kExportFilter), ExportName(".gpkg"));
  if (!path || path->isEmpty()) return;
  const std::string target = path->toStdString();
  const auto result = gis::ExportJob(window_.job(), ref_, resultValues ? resultValues() : gis::ReceptorValues{}, target,
                                     gis::FormatOfPath(target));
  if (!result.ok()) return Refuse(title, QString::fromStdString(result.error));
}

std::optional<gis::ReceptorField> GisCommands::FieldToExport(const QString& title) {
  QString why = QStringLiteral("There are no results to export: run the job first.");
  std::optional<gis::ReceptorField> field = chosenField ? chosenField(&why) : std::nullopt;
  if (!field) Refuse(title, why);
  else if (!ref_.Valid())
    Refuse(title, QStringLiteral("The job has no coordinate system yet: it gets one from its first "
                                 "import of links or receptors from a GIS file."));
  else return field;
  return std::nullopt;
}

void GisCommands::ExportContours() {
  const QString title = QStringLiteral("Export Contours");
  const auto field = FieldToExport(title);
  if (!field) return;
  const auto path = window_.platform().SaveFileDialog(ExportFolder(), QString::fromLatin1(kExportFilter),
                                                      ExportName("_contours.gpkg"));
  if (!path || path->isEmpty()) return;
  const std::string target = path->toStdString();
  const auto result = gis::ExportContours(*field, ref_, window_.job().SCALE, target, gis::FormatOfPath(target));
  if (!result.ok()) return Refuse(title, QString::fromStdString(result.error));
}

void GisCommands::ExportRaster() {
  const QString title = QStringLiteral("Export Raster");
  const auto field = FieldToExport(title);
  if (!field) return;
  const auto path = window_.platform().SaveFileDialog(ExportFolder(), QString::fromLatin1(kRasterFilter), ExportName(".tif"));
  if (!path || path->isEmpty()) return;
  const auto result = gis::ExportRaster(*field, ref_, window_.job().SCALE, path->toStdString());
  if (!result.ok()) return Refuse(title, QString::fromStdString(result.error));
}

void GisCommands::Preview(const std::vector<gis::NewReceptor>& receptors) {
  JobModel preview = window_.job();
  if (static_cast<int>(receptors.size()) <= gis::FreeReceptorSlots(preview)) gis::AddReceptors(preview, receptors);
  window_.picMap()->Draw(preview);
}

void GisCommands::ReceptorGrid() {
  window_.ShowPage(5);
  layouts::GridDialog dialog(window_.job(), &window_);
  RunLayout(dialog, QStringLiteral("Receptor Grid"));
}

// The layout's receptors are drawn on the map while the dialog is open; the
// map shows the job again when it closes, with them only if accepted.
void GisCommands::RunLayout(layouts::LayoutDialog& dialog, const QString& step) {
  dialog.onPreview = [this](const auto& r) { Preview(r); };
  dialog.Recompute();
  const bool accepted = Run(dialog) == QDialog::Accepted && dialog.Problem().isEmpty();
  dialog.onPreview = nullptr;
  if (!accepted) return window_.DrawMap();
  Change(step, [&](JobModel& job) { gis::AddReceptors(job, dialog.receptors()); });
}

void GisCommands::NearRoadReceptors() {
  std::vector<int> selected;
  if (window_.CurrentTab() == 2) {
    const GridControl* g = window_.grdL();
    for (int row = std::min(g->Row(), g->RowSel()); row <= std::max(g->Row(), g->RowSel()); ++row) {
      const int slot = row - g->FixedRows() + 1;
      if (slot >= 1 && slot <= window_.job().LinkSlots() && window_.job().Link(slot).InUse) selected.push_back(slot);
    }
  }
  window_.ShowPage(5);
  layouts::OffsetDialog dialog(window_.job(), selected, &window_);
  RunLayout(dialog, QStringLiteral("Near-Road Receptors"));
}

void GisCommands::DeleteReceptors() {
  Change(QStringLiteral("Delete Receptors"), [](JobModel& job) {
    JobModel fresh;
    fresh.SetLarge(job.Large());
    for (int r = 1; r <= job.ReceptorSlots(); ++r) {
      const float z = job.SCALE == 1.0f ? 1.8f : 5.9f;  // an empty slot's height follows the unit
      job.Receptor(r) = fresh.Receptor(r);
      job.Receptor(r).ZR = z;
    }
    if (job.NRECP) job.unsavedChanges = true;
    job.NRECP = 0;
  });
}

void GisCommands::DeleteLinks() {
  Change(QStringLiteral("Delete Links"), [](JobModel& job) {
    JobModel fresh;
    fresh.SetLarge(job.Large());
    for (int l = 1; l <= job.LinkSlots(); ++l) job.Link(l) = fresh.Link(l);
    for (int h = 1; h <= job.RunSlots(); ++h) {
      job.RunSlot(h).VPHL.Clear();
      job.RunSlot(h).EFL.Clear();
      job.RunSlot(h).INT.Clear();
    }
    if (job.NLINK) job.unsavedChanges = true;
    job.NLINK = 0;
  });
}

void GisCommands::WriteSidecar() {
  const QString path = JobPath();
  if (path.isEmpty() || !ref_.Valid()) return;
  FileError error;
  const QString sidecar = QString::fromStdString(gis::SidecarPath(path.toStdString()));
  const QByteArray bytes = QByteArray::fromStdString(gis::SidecarText(ref_)) + "\r\n";
  if (!window_.platform().WriteTextFile(sidecar, bytes, &error))
    Refuse(QStringLiteral("ERROR"), QFileInfo(sidecar).fileName() + QStringLiteral(": ") + error.BoxText());
}

void GisCommands::JobOpened(const QString& path) {
  ref_ = {};
  const QString sidecar = QString::fromStdString(gis::SidecarPath(path.toStdString()));
  Platform& platform = window_.platform();
  if (!platform.FileExists(sidecar)) return;
  const TextLines lines = platform.ReadTextLines(sidecar);
  std::string error;
  const auto ref = lines.ok ? gis::ParseSidecar(lines.lines.join(QString()).toLatin1().toStdString(), &error) : std::nullopt;
  if (ref) {
    ref_ = *ref;
    return;
  }
  // The job itself opened; only its place on the earth is lost.
  Refuse(window_.ProgramTitle(), QFileInfo(sidecar).fileName() + QStringLiteral(": ") +
                                     (lines.ok ? QString::fromStdString(error) : lines.error.BoxText()) +
                                     QStringLiteral("; the job opens without a coordinate system."));
}

void GisCommands::JobWritten(const QString&) { WriteSidecar(); }
void GisCommands::JobReset() { ref_ = {}; }

}  // namespace zph
