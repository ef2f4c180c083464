/*
 * Carries out the geometry commands: each asks for a path or shows a dialog, hands the work to the
 * gis or layouts code, and puts the outcome into the job, onto the map or into a file. Edits to
 * the job pass through Change as named undo steps, and failures pass through Refuse as a message
 * box. ref_ ties the commands together: an import fills it when it is not valid, the exports
 * refuse to run without it, and WriteSidecar and JobOpened carry it to and from a file beside the
 * job. JobOpened and JobReset must be called when the job changes, or ref_ would describe the
 * previous one.
 */
#include "editor/app/gis_commands.h"

#include <QDialog>
#include <QFileInfo>

#include "editor/app/file_commands.h"
#include "editor/dialogs/import_dialog.h"
#include "editor/dialogs/layer_choice_dialog.h"
#include "editor/dialogs/layout_dialogs.h"
#include "editor/gis/contour_export.h"
#include "editor/gis/raster_export.h"
#include "editor/platform/platform.h"
#include "editor/results/value_names.h"
#include "editor/views/editor_view.h"
#include "editor/views/job_document.h"
#include "editor/views/map_view.h"

namespace zph {
namespace {

constexpr const char* kGisFilter =
    "GIS Files (*.geojson;*.json;*.shp;*.gpkg;*.kml;*.csv)|*.geojson;*.json;*.shp;*.gpkg;*.kml;*.csv|"
    "All Files (*.*)|*.*";
// FormatOfPath gets only the path, so the format written follows the path that comes back and not
// the filter entry picked.
constexpr const char* kExportFilter = "GeoPackage (*.gpkg)|*.gpkg|GeoJSON (*.geojson)|*.geojson";
constexpr const char* kRasterFilter = "GeoTIFF (*.tif)|*.tif;*.tiff";

}  // namespace

GisCommands::GisCommands(JobDocument& document, EditorView& view, MapView& map, QObject* parent)
    : QObject(parent), doc_(document), view_(view), map_(map) {}

// The dialogs of this class are all opened through here; a direct exec() would bypass runDialog
// and wait for a user.
int GisCommands::Run(QDialog& dialog) { return runDialog ? runDialog(dialog) : dialog.exec(); }

QString GisCommands::JobPath() const { return doc_.FilePath(); }

void GisCommands::Refuse(const QString& title, const QString& text) {
  doc_.platform().MsgBox(text, title, MsgButtons::OK, MsgIcon::Exclamation);
}

// One undo step that also shows its result, so undo and redo find the
// window as the change left it.
void GisCommands::Change(const QString& step, const std::function<void(JobModel&)>& change) {
  doc_.ApplyChange(step, change);
}

// Links and receptors share one route: pick a file, pick a layer, read it, confirm in the dialog,
// then change the job once. A return before Change adds nothing to the job and leaves ref_ as it
// was.
void GisCommands::Import(What what) {
  const bool links = what == What::Links;
  const QString title = links ? QStringLiteral("Import Links") : QStringLiteral("Import Receptors");
  Platform& platform = doc_.platform();
  const auto path = platform.OpenFileDialog(DialogFolder(), QString::fromLatin1(kGisFilter), QString());
  if (!path || path->isEmpty()) return;
  std::string error;
  const auto layers = gis::ListLayers(path->toStdString(), &error);
  if (!layers) return Refuse(title, QString::fromStdString(error));
  int chosen = 0;
  // The layer is asked for only when there are two or more; otherwise index 0 is read without a
  // question.
  if (layers->size() > 1) {
    gis::LayerChoiceDialog choice(QFileInfo(*path).fileName(), *layers,
                                  links ? QStringLiteral("Line") : QStringLiteral("Point"), view_.DialogParent());
    if (Run(choice) != QDialog::Accepted || choice.Chosen() < 0) return;
    chosen = choice.Chosen();
  }
  auto layer = gis::ReadVectorLayer(path->toStdString(), &error, chosen);
  if (!layer) return Refuse(title, QString::fromStdString(error));
  // The layer is moved into the dialog, so `layer` must not be read after this. ref_ goes in as it
  // stands, valid or not; if it is not, the dialog's own reference is taken over further down.
  gis::ImportDialog dialog(links ? gis::ImportDialog::Kind::Links : gis::ImportDialog::Kind::Receptors,
                           std::move(*layer), doc_.job(), ref_, view_.DialogParent());
  // Being accepted is not enough: a dialog that still reports a problem adds nothing.
  if (Run(dialog) != QDialog::Accepted || !dialog.Problem().isEmpty()) return;
  Change(title, [&](JobModel& job) {
    if (links) gis::AddLinks(job, dialog.links());
    else gis::AddReceptors(job, dialog.receptors());
  });
  const std::string cut = links ? gis::CutNamesText(dialog.CutNames(), 12) : gis::CutNamesText(dialog.CutNames(), 8);
  view_.ShowStatus(QStringLiteral("%1: %2 %3 added.%4")
                       .arg(title)
                       .arg(links ? dialog.links().size() : dialog.receptors().size())
                       .arg(links ? QStringLiteral("links") : QStringLiteral("receptors"))
                       .arg(cut.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(cut)));
  // An import never replaces a valid reference, so what was placed with it keeps its position. In
  // a job not yet saved, WriteSidecar has no path and writes nothing; JobWritten does it later.
  if (!ref_.Valid()) {
    ref_ = dialog.ref();
    WriteSidecar();
  }
  view_.ShowPage(links ? 2 : 5);
}

void GisCommands::ImportLinks() { Import(What::Links); }
void GisCommands::ImportReceptors() { Import(What::Receptors); }

QString GisCommands::DialogFolder() const {
  return JobDialogFolder(JobPath(), doc_.platform());
}

// The job file's name, or for a job not yet saved its title as a file name.
QString GisCommands::ExportName(const char* suffix) const {
  // completeBaseName cuts only the last extension: "north.v2.job" gives "north.v2", and with the
  // suffix ".gpkg" the name "north.v2.gpkg".
  QString base = JobPath().isEmpty() ? CleanName(QString::fromLatin1(doc_.job().JOB.str()))
                                     : QFileInfo(JobPath()).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("job");
  return base + QLatin1String(suffix);
}

void GisCommands::Export() {
  const QString title = QStringLiteral("Export Links and Receptors");
  if (!ref_.Valid())
    return Refuse(title, QStringLiteral("The job has no coordinate system yet: it gets one from its first "
                                        "import of links or receptors from a GIS file."));
  const auto path = doc_.platform().SaveFileDialog(DialogFolder(), QString::fromLatin1(kExportFilter), ExportName(".gpkg"));
  if (!path || path->isEmpty()) return;
  const std::string target = path->toStdString();
  // Without a resultValues callback an empty set of values goes along with the job.
  const auto result = gis::ExportJob(doc_.job(), ref_, resultValues ? resultValues() : gis::ReceptorValues{}, target,
                                     gis::FormatOfPath(target));
  if (!result.ok()) return Refuse(title, QString::fromStdString(result.error));
}

// Returns nothing only after a message has been shown, so callers just stop. The values are
// checked before the reference: with both absent, the user hears about the results first.
// chosenField may replace the default reason through its pointer.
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
  const auto path = doc_.platform().SaveFileDialog(DialogFolder(), QString::fromLatin1(kExportFilter),
                                                      ExportName("_contours.gpkg"));
  if (!path || path->isEmpty()) return;
  const std::string target = path->toStdString();
  const auto result = gis::ExportContours(*field, ref_, doc_.job().SCALE, target, gis::FormatOfPath(target));
  if (!result.ok()) return Refuse(title, QString::fromStdString(result.error));
}

void GisCommands::ExportRaster() {
  const QString title = QStringLiteral("Export Raster");
  const auto field = FieldToExport(title);
  if (!field) return;
  const auto path = doc_.platform().SaveFileDialog(DialogFolder(), QString::fromLatin1(kRasterFilter), ExportName(".tif"));
  if (!path || path->isEmpty()) return;
  const auto result = gis::ExportRaster(*field, ref_, doc_.job().SCALE, path->toStdString());
  if (!result.ok()) return Refuse(title, QString::fromStdString(result.error));
}

// Works on a copy of the job, so neither the document nor its history sees the trial receptors.
// They are added all or not at all: 30 receptors with 20 free slots leave the map without any of
// them.
void GisCommands::Preview(const std::vector<gis::NewReceptor>& receptors) {
  JobModel preview = doc_.job();
  if (static_cast<int>(receptors.size()) <= gis::FreeReceptorSlots(preview)) gis::AddReceptors(preview, receptors);
  map_.DrawPreview(preview);
}

void GisCommands::ReceptorGrid() {
  view_.ShowPage(5);
  layouts::GridDialog dialog(doc_.job(), view_.DialogParent());
  RunLayout(dialog, QStringLiteral("Receptor Grid"));
}

// The layout's receptors are drawn on the map while the dialog is open; the
// map shows the job again when it closes, with them only if accepted.
void GisCommands::RunLayout(layouts::LayoutDialog& dialog, const QString& step) {
  // Set before Recompute, so that a preview raised by the first computation already reaches the
  // map.
  dialog.onPreview = [this](const auto& r) { Preview(r); };
  dialog.Recompute();
  const bool accepted = Run(dialog) == QDialog::Accepted && dialog.Problem().isEmpty();
  // Detached before the job is drawn or changed, so the dialog, which still exists, cannot put a
  // preview over it.
  dialog.onPreview = nullptr;
  if (!accepted) return map_.DrawMap();
  Change(step, [&](JobModel& job) { gis::AddReceptors(job, dialog.receptors()); });
}

void GisCommands::NearRoadReceptors() {
  // Read before the page changes, so the dialog gets the selection as the user left it.
  const std::vector<int> selected = view_.SelectedLinks();
  view_.ShowPage(5);
  layouts::OffsetDialog dialog(doc_.job(), selected, view_.DialogParent());
  RunLayout(dialog, QStringLiteral("Near-Road Receptors"));
}

void GisCommands::DeleteReceptors() {
  Change(QStringLiteral("Delete Receptors"), [](JobModel& job) {
    JobModel fresh;
    // The blank job must have the same size as this one, because it is indexed over all of this
    // job's slots.
    fresh.SetLarge(job.Large());
    for (int r = 1; r <= job.ReceptorSlots(); ++r) {
      const float z = job.SCALE == 1.0f ? 1.8f : 5.9f;  // an empty slot's height follows the unit
      // The whole slot is replaced first, since the copy would overwrite a height set earlier. A
      // SCALE of exactly 1 gives 1.8, any other 5.9.
      job.Receptor(r) = fresh.Receptor(r);
      job.Receptor(r).ZR = z;
    }
    // Tested before the count is zeroed: deleting from a job without receptors does not mark it as
    // unsaved.
    if (job.NRECP) job.unsavedChanges = true;
    job.NRECP = 0;
  });
}

void GisCommands::DeleteLinks() {
  Change(QStringLiteral("Delete Links"), [](JobModel& job) {
    JobModel fresh;
    fresh.SetLarge(job.Large());
    for (int l = 1; l <= job.LinkSlots(); ++l) job.Link(l) = fresh.Link(l);
    // These values sit in the run slots and not in the link records, so resetting the links alone
    // would leave them behind.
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
  if (!doc_.platform().WriteTextFile(sidecar, bytes, &error))
    Refuse(QStringLiteral("ERROR"), QFileInfo(sidecar).fileName() + QStringLiteral(": ") + error.BoxText());
}

void GisCommands::JobOpened(const QString& path) {
  // Dropped first, so a job with no sidecar, or with one that cannot be read, does not inherit the
  // previous job's reference.
  ref_ = {};
  const QString sidecar = QString::fromStdString(gis::SidecarPath(path.toStdString()));
  Platform& platform = doc_.platform();
  if (!platform.FileExists(sidecar)) return;
  const TextLines lines = platform.ReadTextLines(sidecar);
  std::string error;
  // The lines are joined with nothing between them, so line ends do not reach the parser. `error`
  // is filled by parsing only; when reading failed, the message takes its text from lines.error.
  const auto ref = lines.ok ? gis::ParseSidecar(lines.lines.join(QString()).toLatin1().toStdString(), &error) : std::nullopt;
  if (ref) {
    ref_ = *ref;
    return;
  }
  // The job itself opened; only its place on the earth is lost.
  Refuse(doc_.ProgramTitle(), QFileInfo(sidecar).fileName() + QStringLiteral(": ") +
                                     (lines.ok ? QString::fromStdString(error) : lines.error.BoxText()) +
                                     QStringLiteral("; the job opens without a coordinate system."));
}

// The path given is ignored: WriteSidecar asks the document, which must already hold its new path
// when this is called.
void GisCommands::JobWritten(const QString&) { WriteSidecar(); }
void GisCommands::JobReset() { ref_ = {}; }

}  // namespace zph
