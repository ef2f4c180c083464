// The Geometry menu of the main window: import links and receptors from GIS
// files (asking which layer of a file that holds several), export them, the
// chosen report's or statistic's contour bands as polygons and its receptor
// grid as a GeoTIFF raster, receptor grids and near-road receptors, and
// deletion of all receptors or links. Exports are named after the job. Each change is one step of the job's undo
// history. The job's place on the earth (its CRS and origin) is kept here,
// read from NAME.prj when a job is opened, written beside the job file when
// it is saved or when an import gives it one, and forgotten with the job.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "editor/gis/geo_reference.h"
#include "editor/gis/gis_export.h"
#include "editor/gis/job_additions.h"
#include "editor/gis/receptor_field.h"

class QAction;
class QDialog;
class QMenu;

namespace zph {

class MainWindow;
namespace layouts {
class LayoutDialog;
}

class GisCommands : public QObject {
  Q_OBJECT
 public:
  explicit GisCommands(MainWindow& window);

  void ImportLinks();
  void ImportReceptors();
  void Export();
  void ExportContours();
  void ExportRaster();
  void ReceptorGrid();
  void NearRoadReceptors();
  void DeleteReceptors();
  void DeleteLinks();

  // The file commands tell of the job's file.
  void JobOpened(const QString& path);
  void JobWritten(const QString& path);
  void JobReset();

  const gis::GeoReference& ref() const { return ref_; }

  // Shows a dialog and returns its result; exec() unless a test answers.
  std::function<int(QDialog&)> runDialog;
  // The receptor values to export beside the positions (the last run's).
  std::function<gis::ReceptorValues()> resultValues;
  // The values the map shows now, or why there are none.
  std::function<std::optional<gis::ReceptorField>(QString* why)> chosenField;

  QMenu* menu() const { return menu_; }
  QAction* mnuGImportLinks() const { return importLinks_; }
  QAction* mnuGImportReceptors() const { return importReceptors_; }
  QAction* mnuGExport() const { return export_; }
  QAction* mnuGExportContours() const { return exportContours_; }
  QAction* mnuGExportRaster() const { return exportRaster_; }
  QAction* mnuGReceptorGrid() const { return grid_; }
  QAction* mnuGNearRoad() const { return nearRoad_; }
  QAction* mnuGDeleteReceptors() const { return deleteReceptors_; }
  QAction* mnuGDeleteLinks() const { return deleteLinks_; }

 private:
  enum class What { Links, Receptors };
  void Import(What what);
  void Change(const QString& step, const std::function<void(JobModel&)>& change);
  void Preview(const std::vector<gis::NewReceptor>& receptors);
  void RunLayout(layouts::LayoutDialog& dialog, const QString& step);
  void WriteSidecar();
  void Refuse(const QString& title, const QString& text);
  QString JobPath() const;
  QString ExportFolder() const;
  QString ExportName(const char* suffix) const;  // ".gpkg": "junction.gpkg"
  std::optional<gis::ReceptorField> FieldToExport(const QString& title);
  int Run(QDialog& dialog);

  MainWindow& window_;
  gis::GeoReference ref_;
  QMenu* menu_;
  QAction* importLinks_;
  QAction* importReceptors_;
  QAction* export_;
  QAction* exportContours_;
  QAction* exportRaster_;
  QAction* grid_;
  QAction* nearRoad_;
  QAction* deleteReceptors_;
  QAction* deleteLinks_;
};

}  // namespace zph
