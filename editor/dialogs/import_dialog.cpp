/*
 * Asks how the features of a GIS layer become links or receptors of the job, and keeps a plan of
 * the import up to date while the user chooses. The constructor lays out the preview, the
 * coordinate systems and the field mapping. Changes in the controls lead to Recompute, which gets
 * the coordinate frame from Frame, gathers field choices and defaults, and has PlanLinkImport or
 * PlanReceptorImport build the plan. The outcome or the problem goes into one label, and OK is
 * enabled only without a problem. Several controls exist only for some layers or jobs, so the
 * methods that read them depend on those conditions.
 */
#include "editor/dialogs/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/gis/target_crs.h"

namespace zph::gis {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Field names analysts give these values, tried in order.
QStringList Candidates(const QString& role, bool links) {
  // These are compared with field names turned to lower case, so entries must be lower case too.
  // Links and receptors have their own lists for name and height; an unknown role gets no
  // candidates and so starts at (default).
  if (role == QLatin1String("name"))
    return links ? QStringList{"name", "lname", "road_name", "road", "street"}
                 : QStringList{"name", "rname", "site", "id"};
  if (role == QLatin1String("type")) return {"type", "link_type", "ltype"};
  if (role == QLatin1String("height"))
    return links ? QStringList{"height", "hl", "h"} : QStringList{"height", "zr", "z", "h"};
  if (role == QLatin1String("width")) return {"width", "wl", "w", "mixw"};
  if (role == QLatin1String("traffic")) return {"traffic", "vph", "vphl", "aadt", "volume", "flow"};
  if (role == QLatin1String("emission")) return {"emission", "ef", "efl", "emission_factor"};
  return {};
}

// Controls side by side in one row of a form.
QHBoxLayout* RowLayout(QWidget* row) {
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  return h;
}

}  // namespace

ImportDialog::ImportDialog(Kind kind, VectorLayer layer, const JobModel& job,
                           const GeoReference& jobRef, QWidget* parent)
    : QDialog(parent), kind_(kind), layer_(std::move(layer)), job_(job), jobRef_(jobRef) {
  setObjectName(kind == Kind::Links ? QStringLiteral("frmImportLinks") : QStringLiteral("frmImportReceptors"));
  setWindowTitle(kind == Kind::Links ? QStringLiteral("Import Links") : QStringLiteral("Import Receptors"));
  auto* layout = new QVBoxLayout(this);
  setLayout(layout);
  // The Build steps come first because they create the controls Recompute reads. Recompute returns
  // while buttons_ is unset, so the call at the end of the constructor makes the first plan.
  BuildPreview();
  BuildCrs();
  BuildMapping();
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("lblImportCount"));
  count_->setWordWrap(true);
  layout->addWidget(count_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  Recompute();
}

void ImportDialog::BuildPreview() {
  const LayerPreview& p = layer_.preview;
  auto* box = new QGroupBox(QStringLiteral("Layer"), this);
  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("File:"), new QLabel(Q(p.fileName) + QStringLiteral(" (") + Q(p.driver) + QStringLiteral(")"), box));
  form->addRow(QStringLiteral("Layer:"), new QLabel(Q(p.layerName), box));
  form->addRow(QStringLiteral("Geometry:"),
               new QLabel(QStringLiteral("%1, %2 features").arg(Q(KindName(p.kind))).arg(p.featureCount), box));
  form->addRow(QStringLiteral("Coordinate system:"),
               new QLabel(p.crsWkt.empty() ? QStringLiteral("none")
                                           : Q(p.crsName) + (p.geographic ? QStringLiteral(" (longitude/latitude)") : QString()),
                          box));
  QStringList fields;
  for (const FieldInfo& f : p.fields) fields << Q(f.name) + QStringLiteral(" (") + Q(f.type) + QStringLiteral(")");
  auto* list = new QLabel(fields.isEmpty() ? QStringLiteral("none") : fields.join(QStringLiteral(", ")), box);
  list->setWordWrap(true);
  form->addRow(QStringLiteral("Fields:"), list);
  layout()->addWidget(box);
}

void ImportDialog::BuildCrs() {
  const LayerPreview& p = layer_.preview;
  auto* box = new QGroupBox(QStringLiteral("Coordinate systems"), this);
  auto* form = new QFormLayout(box);
  // The source box is made only when the layer names no system; Frame takes its presence as the
  // sign that a code must be typed.
  if (p.crsWkt.empty()) {
    sourceEpsg_ = new QLineEdit(box);
    sourceEpsg_->setObjectName(QStringLiteral("txtSourceEpsg"));
    // The validator keeps typing to whole numbers up to 999999, but the box can still be empty or
    // hold an unknown code, so Frame checks the text again.
    sourceEpsg_->setValidator(new QIntValidator(1, 999999, sourceEpsg_));
    sourceEpsg_->setPlaceholderText(QStringLiteral("e.g. 4326 for longitude/latitude"));
    form->addRow(QStringLiteral("The layer's coordinates are in EPSG:"), sourceEpsg_);
    connect(sourceEpsg_, &QLineEdit::textChanged, this, &ImportDialog::Recompute);
  }
  // A job that already has a reference keeps it, so no choice is offered and the target controls
  // are not created.
  if (jobRef_.Valid()) {
    form->addRow(QStringLiteral("The job's:"),
                 new QLabel(QStringLiteral("%1, origin %2, %3")
                                .arg(Q(CrsName(jobRef_.wkt)))
                                .arg(jobRef_.originX, 0, 'f', 1)
                                .arg(jobRef_.originY, 0, 'f', 1),
                            box));
  } else {
    auto* row = new QWidget(box);
    QHBoxLayout* h = RowLayout(row);
    targetLayer_ = new QRadioButton(QStringLiteral("from the layer"), row);
    targetLayer_->setObjectName(QStringLiteral("optTargetLayer"));
    targetEpsgChoice_ = new QRadioButton(QStringLiteral("EPSG:"), row);
    targetEpsgChoice_->setObjectName(QStringLiteral("optTargetEpsg"));
    targetEpsg_ = new QLineEdit(row);
    targetEpsg_->setObjectName(QStringLiteral("txtTargetEpsg"));
    targetEpsg_->setValidator(new QIntValidator(1, 999999, targetEpsg_));
    targetLayer_->setChecked(true);
    h->addWidget(targetLayer_);
    h->addWidget(targetEpsgChoice_);
    h->addWidget(targetEpsg_);
    form->addRow(QStringLiteral("The job's (projected):"), row);
    auto* chosen = new QLabel(box);
    // Frame finds this label by its object name to show the target it settled on, so the name must
    // stay the same in both places.
    chosen->setObjectName(QStringLiteral("lblTargetCrs"));
    form->addRow(QString(), chosen);
    if (job_.NLINK > 0 || job_.NRECP > 0) {
      auto* note = new QLabel(QStringLiteral("The job's links and receptors so far lie nowhere on the earth: "
                                             "the imported ones take an origin of their own."),
                              box);
      note->setWordWrap(true);
      form->addRow(QString(), note);
    }
    for (QRadioButton* b : {targetLayer_, targetEpsgChoice_})
      connect(b, &QRadioButton::toggled, this, &ImportDialog::Recompute);
    connect(targetEpsg_, &QLineEdit::textChanged, this, &ImportDialog::Recompute);
  }
  layout()->addWidget(box);
}

void ImportDialog::BuildMapping() {
  const bool links = kind_ == Kind::Links;
  // A SCALE of 1 means metres here; otherwise lengths are asked for in feet and the defaults are
  // converted: 10 m / 0.3048 = 32.81 ft, and 1.8 m is 5.9 ft.
  const bool metres = job_.SCALE == 1.0f;
  const QString unit = metres ? QStringLiteral("m") : QStringLiteral("ft");
  auto* box = new QGroupBox(QStringLiteral("Fields"), this);
  auto* form = new QFormLayout(box);
  // The fallback has three forms: empty for no box, a single blank for a box that starts empty and
  // may stay so, and a number for a box that must hold one.
  struct Role {
    const char* role;
    QString caption;
    QString fallback;  // "" : no default box
  };
  std::vector<Role> roles;
  if (links) {
    roles = {{"name", QStringLiteral("Name"), QString()},
             {"type", QStringLiteral("Type"), QString()},
             {"height", QStringLiteral("Height (%1)").arg(unit), QStringLiteral("0")},
             {"width", QStringLiteral("Mixing zone width (%1)").arg(unit), metres ? QStringLiteral("10") : QStringLiteral("32.81")},
             {"traffic", QStringLiteral("Traffic (veh/h)"), QStringLiteral(" ")},
             {"emission", QStringLiteral("Emission factor (g/mi)"), QStringLiteral(" ")}};
  } else {
    roles = {{"name", QStringLiteral("Name"), QString()},
             {"height", QStringLiteral("Height (%1)").arg(unit), metres ? QStringLiteral("1.8") : QStringLiteral("5.9")}};
  }
  for (const Role& r : roles) {
    const QString role = QLatin1String(r.role);
    auto* row = new QWidget(box);
    QHBoxLayout* h = RowLayout(row);
    auto* choice = new QComboBox(row);
    choice->setObjectName(QStringLiteral("cboField_") + role);
    choice->addItem(QStringLiteral("(default)"));
    // Entry 0 is (default), so layer field i sits at entry i + 1. Zero also means nothing has
    // matched yet, so the first matching field in the layer's order wins: with ID, NAME and ROAD
    // in a link layer, NAME at entry 2 is preset.
    int preset = 0;
    for (std::size_t i = 0; i < layer_.preview.fields.size(); ++i) {
      const QString name = Q(layer_.preview.fields[i].name);
      choice->addItem(name);
      if (!preset && Candidates(role, links).contains(name.toLower())) preset = static_cast<int>(i) + 1;
    }
    choice->setCurrentIndex(preset);
    h->addWidget(choice, 1);
    fields_.emplace_back(role, choice);
    connect(choice, &QComboBox::currentIndexChanged, this, &ImportDialog::Recompute);
    if (role == QLatin1String("type")) {
      defaultType_ = new QComboBox(row);
      defaultType_->setObjectName(QStringLiteral("cboDefaultType"));
      defaultType_->addItems({QStringLiteral("At-Grade"), QStringLiteral("Depressed"), QStringLiteral("Fill"),
                              QStringLiteral("Bridge"), QStringLiteral("Parking Lot")});
      h->addWidget(new QLabel(QStringLiteral("default:"), row));
      h->addWidget(defaultType_);
      connect(defaultType_, &QComboBox::currentIndexChanged, this, &ImportDialog::Recompute);
    } else if (!r.fallback.isEmpty()) {
      // A blank fallback: no default unless the user types one.
      auto* value = new QLineEdit(r.fallback.trimmed(), row);
      value->setObjectName(QStringLiteral("txtDefault_") + role);
      // The placeholder does more than hint: Recompute accepts a blank box only if it has one.
      if (r.fallback.trimmed().isEmpty()) value->setPlaceholderText(QStringLiteral("none: type it in Link Activity"));
      h->addWidget(new QLabel(QStringLiteral("default:"), row));
      h->addWidget(value);
      defaults_.emplace_back(role, value);
      connect(value, &QLineEdit::textChanged, this, &ImportDialog::Recompute);
    }
    form->addRow(r.caption, row);
  }
  if (links) {
    auto* row = new QWidget(box);
    QHBoxLayout* h = RowLayout(row);
    simplify_ = new QCheckBox(QStringLiteral("Merge near-straight segments within"), row);
    simplify_->setObjectName(QStringLiteral("chkSimplify"));
    tolerance_ = new QLineEdit(QStringLiteral("1"), row);
    tolerance_->setObjectName(QStringLiteral("txtTolerance"));
    h->addWidget(simplify_);
    h->addWidget(tolerance_);
    h->addWidget(new QLabel(unit + QStringLiteral(", and as far as the job's link limit needs"), row));
    form->addRow(QStringLiteral("Simplify:"), row);
    connect(simplify_, &QCheckBox::toggled, this, &ImportDialog::Recompute);
    connect(tolerance_, &QLineEdit::textChanged, this, &ImportDialog::Recompute);
  }
  layout()->addWidget(box);
}

QComboBox* ImportDialog::FieldChoice(const QString& role) const {
  for (const auto& [r, box] : fields_)
    if (r == role) return box;
  return nullptr;
}

QLineEdit* ImportDialog::DefaultBox(const QString& role) const {
  for (const auto& [r, box] : defaults_)
    if (r == role) return box;
  return nullptr;
}

// Turns the combo entry back into a layer field index: (default) at 0 gives -1, entry 3 gives 2. A
// role without a combo box gives -1 as well, so both read as no field.
int ImportDialog::Field(const QString& role) const {
  const QComboBox* box = FieldChoice(role);
  return box ? box->currentIndex() - 1 : -1;
}

// The fallback serves only when there is no box. Text that is no number gives NaN instead, so a
// typing slip is not quietly replaced by another value.
double ImportDialog::Number(const QString& role, double fallback) const {
  const QLineEdit* box = DefaultBox(role);
  bool ok = false;
  const double v = box ? box->text().trimmed().toDouble(&ok) : fallback;
  if (box && !ok) return std::nan("");
  return v;
}

// Blank means no value at all and is kept apart from 0: traffic left blank is not the same as
// traffic of zero.
std::optional<double> ImportDialog::OptionalNumber(const QString& role) const {
  const QLineEdit* box = DefaultBox(role);
  if (!box || box->text().trimmed().isEmpty()) return std::nullopt;
  return Number(role, 0);
}

// Settles the layer's system first, then the target, unless the job's own reference already fixes
// it. A failure sets *problem and returns a frame only partly filled, so the caller must look at
// *problem before using the result.
ImportFrame ImportDialog::Frame(std::string* problem) const {
  ImportFrame frame;
  frame.job = jobRef_;
  if (sourceEpsg_) {
    const auto wkt = WktOfEpsg(sourceEpsg_->text().toInt());
    if (sourceEpsg_->text().isEmpty() || !wkt) {
      *problem = layer_.preview.fileName + ": the layer has no coordinate system; name the EPSG code its coordinates are in";
      return frame;
    }
    frame.sourceWkt = *wkt;
  }
  // With a valid job reference, frame.job already says where the features go, so no target is
  // worked out.
  if (jobRef_.Valid()) return frame;
  if (targetEpsgChoice_ && targetEpsgChoice_->isChecked()) {
    const auto wkt = WktOfEpsg(targetEpsg_->text().toInt());
    // The code must be known and also projected: 4326 is a known code, but its longitude and
    // latitude are angles, not lengths, so it is refused here although the source box accepts it.
    if (!wkt || !IsProjected(*wkt)) {
      *problem = "EPSG:" + targetEpsg_->text().toStdString() + " is not a projected coordinate system PROJ knows";
      return frame;
    }
    frame.targetWkt = *wkt;
  } else {
    const std::string source = frame.sourceWkt.empty() ? layer_.preview.crsWkt : frame.sourceWkt;
    // The extent is in the layer's own coordinates, also for a named CRS.
    frame.targetWkt = DefaultTarget(layer_.preview, source, problem);
    // A target was found, so whatever DefaultTarget may have written to *problem is dropped;
    // otherwise Recompute would stop on it.
    if (!frame.targetWkt.empty()) problem->clear();
  }
  if (auto* chosen = findChild<QLabel*>(QStringLiteral("lblTargetCrs")))
    chosen->setText(frame.targetWkt.empty() ? QString() : Q(CrsName(frame.targetWkt)));
  return frame;
}

// Starts from scratch at each change instead of patching the last plan, so the plan, the message
// and the OK button match the same state of the controls.
void ImportDialog::Recompute() {
  if (!buttons_) return;  // still being built
  std::string problem;
  const ImportFrame frame = Frame(&problem);
  // Both plans are emptied before any check, so a problem found below leaves no earlier plan
  // behind.
  linkPlan_ = {};
  receptorPlan_ = {};
  QString text;
  for (const auto& [role, box] : defaults_) {
    // A default is tested even when its role takes a layer field. Numbers are read in the C
    // locale, so 1.5 passes and 1,5 does not; the first problem found is the one reported.
    bool ok = box->text().trimmed().isEmpty() && !box->placeholderText().isEmpty();
    if (!ok) box->text().trimmed().toDouble(&ok);
    if (!ok && problem.empty()) problem = "The default " + role.toStdString() + " is not a number.";
  }
  if (!problem.empty()) {
    problem_ = Q(problem);
  } else if (kind_ == Kind::Links) {
    LinkFieldMap map{Field(QStringLiteral("name")), Field(QStringLiteral("type")),
                     Field(QStringLiteral("height")), Field(QStringLiteral("width")),
                     Field(QStringLiteral("traffic")), Field(QStringLiteral("emission"))};
    // The position in the list gives the type number: At-Grade at 0 becomes 1 and Parking Lot at 4
    // becomes 5, so the order of the entries in BuildMapping matters.
    LinkDefaults defaults{defaultType_->currentIndex() + 1, Number(QStringLiteral("height"), 0),
                          Number(QStringLiteral("width"), 10), OptionalNumber(QStringLiteral("traffic")),
                          OptionalNumber(QStringLiteral("emission"))};
    bool ok = true;
    LinkImportOptions options{simplify_->isChecked(), tolerance_->text().trimmed().toDouble(&ok)};
    // An unreadable or negative distance counts only while merging is ticked. The negated test
    // also turns away NaN, which no comparison accepts.
    if (options.simplify && !(ok && options.tolerance >= 0)) {
      problem_ = QStringLiteral("The simplification distance must be a number of 0 or more.");
    } else {
      linkPlan_ = PlanLinkImport(layer_, frame, map, defaults, options, job_);
      // The planner's error becomes the dialog's problem, so only an empty error lets the counts
      // be shown and OK be pressed.
      problem_ = Q(linkPlan_.error);
      text = QStringLiteral("%1 features make %2 links (%3 segments as drawn); the job has room for %4.")
                 .arg(layer_.preview.featureCount)
                 .arg(linkPlan_.links.size())
                 .arg(linkPlan_.segments)
                 .arg(FreeLinkSlots(job_));
      if (!linkPlan_.cutNames.empty()) text += QLatin1Char('\n') + Q(CutNamesText(linkPlan_.cutNames, 12));
    }
  } else {
    ReceptorFieldMap map{Field(QStringLiteral("name")), Field(QStringLiteral("height"))};
    receptorPlan_ = PlanReceptorImport(layer_, frame, map, Number(QStringLiteral("height"), 1.8), job_);
    problem_ = Q(receptorPlan_.error);
    text = QStringLiteral("%1 features make %2 receptors; the job has room for %3.")
               .arg(layer_.preview.featureCount)
               .arg(receptorPlan_.receptors.size())
               .arg(FreeReceptorSlots(job_));
    if (!receptorPlan_.cutNames.empty()) text += QLatin1Char('\n') + Q(CutNamesText(receptorPlan_.cutNames, 8));
  }
  count_->setText(problem_.isEmpty() ? text : problem_);
  count_->setStyleSheet(problem_.isEmpty() ? QString() : QStringLiteral("color: #b00000"));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_.isEmpty());
}

QString ImportDialog::Problem() const { return problem_; }

}  // namespace zph::gis
