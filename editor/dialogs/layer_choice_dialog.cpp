/*
 * Lists a file's layers for the user to pick one, and hands the pick back as an index. Rows are
 * added in the order of `layers` and the list is not sorted, so the row number that Chosen()
 * returns is also the index into that vector; sorting the list would break this.
 */
#include "editor/dialogs/layer_choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zph::gis {

LayerChoiceDialog::LayerChoiceDialog(const QString& fileName, const std::vector<LayerSummary>& layers,
                                     const QString& preferred, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Choose a Layer"));
  setObjectName(QStringLiteral("dlgLayerChoice"));
  list_->setObjectName(QStringLiteral("lstLayers"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("%1 holds %2 layers. Import from:").arg(fileName).arg(layers.size()), this));
  int first = -1;
  for (std::size_t k = 0; k < layers.size(); ++k) {
    const LayerSummary& l = layers[k];
    // A negative count is not shown: the row then says just "features" in place of, say, "12
    // features".
    const QString count = l.featureCount < 0 ? QStringLiteral("features") : QStringLiteral("%1 features").arg(l.featureCount);
    list_->addItem(QStringLiteral("%1 (%2, %3)").arg(QString::fromStdString(l.name), QString::fromStdString(l.geometryName), count));
    if (first < 0 && QString::fromStdString(l.geometryName).contains(preferred, Qt::CaseInsensitive)) first = static_cast<int>(k);
  }
  // With no match the first layer is chosen; an empty list has no row 0, and Chosen() then gives
  // -1.
  list_->setCurrentRow(first < 0 ? 0 : first);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);
}

int LayerChoiceDialog::Chosen() const { return list_->currentRow(); }

}  // namespace zph::gis
