// The import dialog: a preview of the layer (format, geometry, feature
// count, CRS, fields), the mapping of its attributes to link or receptor
// fields with defaults for the rest, the coordinate systems (the layer's own
// or one named for a layer without any; the job's when it has one, else the
// layer's projected CRS, the UTM zone of its centre or an EPSG code), for
// links the optional simplification, and the count of what results, worked
// out again on every change before anything changes. OK is enabled only for
// an import that can be applied; the plan is then read from links() or
// receptors() and ref().
#pragma once

#include <QDialog>

#include <vector>

#include "editor/gis/link_import.h"
#include "editor/gis/receptor_import.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zph::gis {

class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { Links, Receptors };
  ImportDialog(Kind kind, VectorLayer layer, const JobModel& job, const GeoReference& jobRef,
               QWidget* parent = nullptr);

  const std::vector<NewLink>& links() const { return linkPlan_.links; }
  // The names the slots cut, of the plan shown.
  const std::vector<CutName>& CutNames() const { return kind_ == Kind::Links ? linkPlan_.cutNames : receptorPlan_.cutNames; }
  const std::vector<NewReceptor>& receptors() const { return receptorPlan_.receptors; }
  const GeoReference& ref() const { return kind_ == Kind::Links ? linkPlan_.ref : receptorPlan_.ref; }
  QString Problem() const;  // "" when OK is enabled

  // The controls, by role, for tests and for the user's settings.
  QComboBox* FieldChoice(const QString& role) const;  // "name", "type", "height", ...
  QLineEdit* DefaultBox(const QString& role) const;   // "height", "width", "traffic", ...
  QComboBox* DefaultType() const { return defaultType_; }
  QCheckBox* Simplify() const { return simplify_; }
  QLineEdit* Tolerance() const { return tolerance_; }
  QLineEdit* SourceEpsg() const { return sourceEpsg_; }
  QRadioButton* TargetFromLayer() const { return targetLayer_; }
  QRadioButton* TargetEpsg() const { return targetEpsgChoice_; }
  QLineEdit* TargetEpsgBox() const { return targetEpsg_; }
  QLabel* CountLabel() const { return count_; }

  void Recompute();  // the plan and the count, from the controls

 private:
  void BuildPreview();
  void BuildMapping();
  void BuildCrs();
  ImportFrame Frame(std::string* problem) const;
  double Number(const QString& role, double fallback) const;
  std::optional<double> OptionalNumber(const QString& role) const;  // none for an empty box
  int Field(const QString& role) const;

  Kind kind_;
  VectorLayer layer_;
  const JobModel& job_;
  GeoReference jobRef_;
  LinkImportPlan linkPlan_;
  ReceptorImportPlan receptorPlan_;
  QString problem_;

  std::vector<std::pair<QString, QComboBox*>> fields_;
  std::vector<std::pair<QString, QLineEdit*>> defaults_;
  QComboBox* defaultType_ = nullptr;
  QCheckBox* simplify_ = nullptr;
  QLineEdit* tolerance_ = nullptr;
  QLineEdit* sourceEpsg_ = nullptr;
  QRadioButton* targetLayer_ = nullptr;
  QRadioButton* targetEpsgChoice_ = nullptr;
  QLineEdit* targetEpsg_ = nullptr;
  QLabel* count_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace zph::gis
