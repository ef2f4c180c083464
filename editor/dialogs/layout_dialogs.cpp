/*
 * Proposes receptors in a grid or beside links, and keeps the result in step with the controls. A
 * subclass constructor adds its controls and then calls Finish(), which adds the count and the
 * buttons and runs the first Recompute(). From then on an edited box or a changed tick runs
 * Recompute() again: it calls the subclass's Build(), which reads and checks the controls and
 * either fills the receptors or returns a problem. The outcome goes to the count label, the OK
 * button and onPreview.
 */
#include "editor/dialogs/layout_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "editor/jobfile/typed_numbers.h"
#include "editor/receptor_layouts/layout_checks.h"

namespace zph::layouts {
namespace {

// As the grids show numbers: the extent of links at 164.11015 starts at
// 64.11015, not at the 64.1101532 of the float's binary value.
QString Text(double v) { return QString::fromStdString(DisplayText(static_cast<float>(v))); }

struct Extent {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A length in metres in the job's unit: whole feet in a job in feet.
double InJobUnit(double metres, const JobModel& job) {
  // SCALE 1 is a job in metres. Otherwise 100 m / 0.3048 = 328.08 gives 328 ft, and 25 m gives 82
  // ft.
  return job.SCALE == 1.0f ? metres : std::round(metres / 0.3048);
}

// The grid's default: the links' bounding box (the receptors' when there are
// no links yet, else the origin) and 100 m beyond it on every side.
Extent GridExtentOf(const JobModel& job) {
  // The box starts inside out, so the first point taken sets all four sides. While nothing is
  // taken x1 stays above x2, which the two tests below look for; a single point gives x1 == x2 and
  // counts as an extent.
  double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
  auto take = [&](double x, double y) {
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  };
  for (int l = 1; l <= job.LinkSlots(); ++l)
    if (job.Link(l).InUse) take(job.Link(l).XL1, job.Link(l).YL1), take(job.Link(l).XL2, job.Link(l).YL2);
  if (!(x1 <= x2))
    for (int r = 1; r <= job.ReceptorSlots(); ++r)
      if (job.Receptor(r).InUse) take(job.Receptor(r).XR, job.Receptor(r).YR);
  if (!(x1 <= x2)) x1 = y1 = x2 = y2 = 0;
  const double margin = InJobUnit(100, job);
  return {x1 - margin, y1 - margin, x2 + margin, y2 + margin};
}

}  // namespace

LayoutDialog::LayoutDialog(const JobModel& job, const QString& title, QWidget* parent)
    : QDialog(parent), job_(job), unit_(job.SCALE == 1.0f ? QStringLiteral("m") : QStringLiteral("ft")) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  // The form must stay item 0 of the layout: AddBox() and OffsetDialog fetch it by that index.
  layout->addLayout(new QFormLayout);
}

// `name` becomes the object name by which Box() and Value() find the box again, so it must be
// unique in the dialog and match the name Build() uses.
QLineEdit* LayoutDialog::AddBox(const QString& name, const QString& caption, const QString& text) {
  auto* box = new QLineEdit(text, this);
  box->setObjectName(name);
  static_cast<QFormLayout*>(layout()->itemAt(0)->layout())->addRow(caption, box);
  connect(box, &QLineEdit::textChanged, this, &LayoutDialog::Recompute);
  return box;
}

QLineEdit* LayoutDialog::Box(const QString& name) const { return findChild<QLineEdit*>(name); }

double LayoutDialog::Value(const QString& name, bool* ok) const {
  bool good = false;
  const double v = Box(name)->text().trimmed().toDouble(&good);
  if (!good || !std::isfinite(v)) *ok = false;
  return v;
}

// Call this last in a subclass constructor: Recompute() calls the virtual Build(), which needs the
// subclass's controls to exist and has no override to reach while the base constructor runs.
void LayoutDialog::Finish() {
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("lblLayoutCount"));
  count_->setWordWrap(true);
  layout()->addWidget(count_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout()->addWidget(buttons_);
  Recompute();
}

void LayoutDialog::Recompute() {
  if (!buttons_) return;  // still being built
  receptors_.clear();
  problem_ = QString::fromStdString(Build(&receptors_));
  if (!problem_.isEmpty()) receptors_.clear();
  const auto room = gis::FreeReceptorSlots(job_);
  count_->setText(problem_.isEmpty()
                      ? QStringLiteral("The layout %1; the job has room for %2.")
                            .arg(QString::fromStdString(AddsText(receptors_.size())))
                            .arg(room)
                      : problem_);
  count_->setStyleSheet(problem_.isEmpty() ? QString() : QStringLiteral("color: #b00000"));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(problem_.isEmpty());
  // On a problem this passes an empty list, so an earlier preview can be taken off. onPreview is
  // not yet set when Finish() gets here, so whoever sets it must call Recompute() to preview the
  // proposed layout.
  if (onPreview) onPreview(receptors_);
}

GridDialog::GridDialog(const JobModel& job, QWidget* parent)
    : LayoutDialog(job, QStringLiteral("Receptor Grid"), parent) {
  setObjectName(QStringLiteral("frmReceptorGrid"));
  const Extent e = GridExtentOf(job);
  const double spacing = InJobUnit(25, job);
  const QString u = QStringLiteral(" (%1)").arg(unit_);
  AddBox(QStringLiteral("txtX1"), QStringLiteral("From X") + u, Text(e.x1));
  AddBox(QStringLiteral("txtY1"), QStringLiteral("From Y") + u, Text(e.y1));
  AddBox(QStringLiteral("txtX2"), QStringLiteral("To X") + u, Text(e.x2));
  AddBox(QStringLiteral("txtY2"), QStringLiteral("To Y") + u, Text(e.y2));
  AddBox(QStringLiteral("txtSpacing"), QStringLiteral("Spacing") + u, Text(spacing));
  AddBox(QStringLiteral("txtHeight"), QStringLiteral("Height") + u,
         job.SCALE == 1.0f ? QStringLiteral("1.8") : QStringLiteral("5.9"));
  Finish();
}

std::string GridDialog::Build(std::vector<gis::NewReceptor>* out) {
  bool ok = true;
  const GridLayout g{Value(QStringLiteral("txtX1"), &ok),      Value(QStringLiteral("txtY1"), &ok),
                     Value(QStringLiteral("txtX2"), &ok),      Value(QStringLiteral("txtY2"), &ok),
                     Value(QStringLiteral("txtSpacing"), &ok), Value(QStringLiteral("txtHeight"), &ok)};
  if (!ok) return "Every box needs a number.";
  if (std::string problem = GridProblem(g, job_); !problem.empty()) return problem;
  *out = GridReceptors(g);
  return "";
}

OffsetDialog::OffsetDialog(const JobModel& job, const std::vector<int>& selected, QWidget* parent)
    : LayoutDialog(job, QStringLiteral("Near-Road Receptors"), parent) {
  setObjectName(QStringLiteral("frmNearRoad"));
  links_ = new QListWidget(this);
  links_->setObjectName(QStringLiteral("lstLinks"));
  for (int l = 1; l <= job.LinkSlots(); ++l) {
    if (!job.Link(l).InUse) continue;
    // Slots 1 to 26 are lettered A to Z and later ones show their number: slot 3 is C, slot 27 is
    // 27.
    const QString label = l <= 26 ? QString(QChar(u'A' + l - 1)) : QString::number(l);
    auto* item = new QListWidgetItem(
        QStringLiteral("%1  %2").arg(label).arg(QString::fromLatin1(job.Link(l).LNAME.str()).trimmed()),
        links_);
    // Unused slots are skipped, so a row is not a slot number: with slots 1 and 3 in use, row 1 is
    // slot 3. Build() reads the slot from here.
    item->setData(Qt::UserRole, l);
    // An empty selection ticks every link.
    const bool ticked = selected.empty() || std::find(selected.begin(), selected.end(), l) != selected.end();
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  static_cast<QFormLayout*>(layout()->itemAt(0)->layout())->addRow(QStringLiteral("Links"), links_);
  connect(links_, &QListWidget::itemChanged, this, &LayoutDialog::Recompute);
  const QString u = QStringLiteral(" (%1)").arg(unit_);
  // From the mixing zone's edge outward, where the road's own air ends.
  QStringList offsets;
  for (double metres : {5, 10, 20, 50, 100}) offsets << Text(InJobUnit(metres, job));
  AddBox(QStringLiteral("txtOffsets"), QStringLiteral("Offsets beyond the mixing zone's edge") + u,
         offsets.join(QStringLiteral(", ")));
  AddBox(QStringLiteral("txtSpacing"), QStringLiteral("Spacing along the link") + u, Text(InJobUnit(25, job)));
  AddBox(QStringLiteral("txtHeight"), QStringLiteral("Height") + u,
         job.SCALE == 1.0f ? QStringLiteral("1.8") : QStringLiteral("5.9"));
  Finish();
}

std::string OffsetDialog::Build(std::vector<gis::NewReceptor>* out) {
  OffsetLayout layout;
  for (int i = 0; i < links_->count(); ++i)
    if (links_->item(i)->checkState() == Qt::Checked) layout.links.push_back(links_->item(i)->data(Qt::UserRole).toInt());
  bool ok = true;
  layout.offsets = ParseOffsets(Box(QStringLiteral("txtOffsets"))->text().toStdString(), &ok);
  // Tested before the other boxes use the same flag, so that a bad offset gets its own message.
  if (!ok) return "Offsets are positive numbers separated by commas or blanks.";
  layout.spacing = Value(QStringLiteral("txtSpacing"), &ok);
  layout.height = Value(QStringLiteral("txtHeight"), &ok);
  layout.fromEdge = true;
  if (!ok) return "Every box needs a number.";
  if (std::string problem = OffsetProblem(layout, job_); !problem.empty()) return problem;
  *out = OffsetReceptors(job_, layout);
  return "";
}

}  // namespace zph::layouts
