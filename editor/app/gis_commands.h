// The commands of the Geometry menu: import links and receptors from GIS
// files (asking which layer of a file that holds several), export them, the
// chosen report's or statistic's contour bands as polygons and its receptor
// grid as a GeoTIFF raster, receptor grids and near-road receptors, and
// deletion of all receptors or links. Exports are named after the job. Each
// change is one step of the job's undo history. The job's place on the earth (its CRS and origin) is kept here,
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

class QDialog;

namespace zph {

class EditorView;
class JobDocument;
class MapView;
namespace layouts {
class LayoutDialog;
}

class GisCommands : public QObject {
  Q_OBJECT
 public:
  // A child of `parent`.
  GisCommands(JobDocument& document, EditorView& view, MapView& map, QObject* parent);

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

 private:
  enum class What { Links, Receptors };
  void Import(What what);
  void Change(const QString& step, const std::function<void(JobModel&)>& change);
  void Preview(const std::vector<gis::NewReceptor>& receptors);
  void RunLayout(layouts::LayoutDialog& dialog, const QString& step);
  void WriteSidecar();
  void Refuse(const QString& title, const QString& text);
  QString JobPath() const;
  QString DialogFolder() const;
  QString ExportName(const char* suffix) const;  // ".gpkg": "junction.gpkg"
  std::optional<gis::ReceptorField> FieldToExport(const QString& title);
  int Run(QDialog& dialog);

  JobDocument& doc_;
  EditorView& view_;
  MapView& map_;
  gis::GeoReference ref_;
};

}  // namespace zph
