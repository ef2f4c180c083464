#include "editor/dialogs/limit_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "editor/platform/platform.h"

namespace zph {

LimitDialog::LimitDialog(Platform& platform, const std::vector<LimitValue>& limits, QWidget* parent)
    : QDialog(parent), platform_(platform) {
  setObjectName(QStringLiteral("frmLimits"));
  setWindowTitle(QStringLiteral("Limit Values"));
  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName(QStringLiteral("tblLimits"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Pollutant type (1 CO, 2 NO2, 3 inert, 4 particulate)"),
                                     QStringLiteral("Averaging hours"), QStringLiteral("Limit (ppm)")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  add_ = new QPushButton(QStringLiteral("Add"), this);
  remove_ = new QPushButton(QStringLiteral("Remove"), this);
  defaults_ = new QPushButton(QStringLiteral("Defaults"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add_, remove_, defaults_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("A receptor above the limit of its report's pollutant and "
                                              "averaging time is marked on the map and in the table."),
                               this));
  layout->addWidget(table_);
  layout->addLayout(buttons);
  resize(560, 300);
  Fill(limits);
  connect(add_, &QPushButton::clicked, this, [this] {
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int c = 0; c < 3; ++c) table_->setItem(row, c, new QTableWidgetItem(c < 2 ? QStringLiteral("1") : QString()));
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    if (table_->currentRow() >= 0) table_->removeRow(table_->currentRow());
  });
  connect(defaults_, &QPushButton::clicked, this, [this] { Fill(LimitValues::Defaults()); });
  connect(ok_, &QPushButton::clicked, this, &LimitDialog::Accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void LimitDialog::Fill(const std::vector<LimitValue>& limits) {
  table_->setRowCount(0);
  for (const LimitValue& l : limits) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setItem(row, 0, new QTableWidgetItem(QString::number(l.pollutantType)));
    table_->setItem(row, 1, new QTableWidgetItem(QString::number(l.hours)));
    table_->setItem(row, 2, new QTableWidgetItem(QString::number(l.ppm, 'g', 9)));
  }
}

std::vector<LimitValue> LimitDialog::Values(int* bad) const {
  std::vector<LimitValue> limits;
  *bad = 0;
  auto text = [this](int r, int c) { return table_->item(r, c) ? table_->item(r, c)->text().trimmed() : QString(); };
  for (int r = 0; r < table_->rowCount(); ++r) {
    bool okType = false, okHours = false, okValue = false;
    const LimitValue l{text(r, 0).toInt(&okType), text(r, 1).toInt(&okHours), text(r, 2).toDouble(&okValue)};
    if (!okType || l.pollutantType < 1 || l.pollutantType > 4 || !okHours || l.hours < 1 || !okValue ||
        !(l.ppm >= 0) || !std::isfinite(l.ppm)) {
      *bad = r + 1;
      return {};
    }
    limits.push_back(l);
  }
  return limits;
}

void LimitDialog::Accept() {
  int bad = 0;
  Values(&bad);
  if (bad == 0) return accept();
  platform_.MsgBox(QStringLiteral("Row %1 is not a limit: the pollutant type must be 1 to 4, the hours "
                                      "a whole number of 1 or more, the limit a number of 0 or more.")
                       .arg(bad),
                   windowTitle(), MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace zph
