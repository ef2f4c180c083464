/*
 * Edits a list of limits as table rows and closes on OK only when every row reads as a limit.
 * Fill() and AddRow() turn limits into rows, and Values() turns the rows back into limits;
 * Accept() uses it only to find a bad row. The edits live in the table alone, so the caller reads
 * Values() once the dialog is accepted.
 */
#include "editor/dialogs/limit_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

namespace {

// The unit a pollutant's reports give their values in.
QString UnitOf(int pollutantType) {
  return pollutantType == kParticulate ? QStringLiteral("ug/m**3") : QStringLiteral("ppm");
}

}  // namespace

LimitDialog::LimitDialog(Platform& platform, const std::vector<LimitValue>& limits, QWidget* parent)
    : QDialog(parent), platform_(platform) {
  setObjectName(QStringLiteral("frmLimits"));
  setWindowTitle(QStringLiteral("Limit Values"));
  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName(QStringLiteral("tblLimits"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Pollutant"), QStringLiteral("Averaging hours"),
                                     QStringLiteral("Limit"), QStringLiteral("Unit")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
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
    AddRow({1, 1, 0});
    // Emptied because the 0 from AddRow() would pass as a valid limit; an empty cell makes
    // Values() refuse the row until a number is typed.
    table_->item(table_->rowCount() - 1, kLimitCol)->setText(QString());  // for the user to give
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    if (table_->currentRow() >= 0) table_->removeRow(table_->currentRow());
  });
  connect(defaults_, &QPushButton::clicked, this, [this] { Fill(LimitValues::Defaults()); });
  connect(ok_, &QPushButton::clicked, this, &LimitDialog::Accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Null when row r does not exist or holds no list; Values() reads that as pollutant 0, which fails
// its range check.
QComboBox* LimitDialog::Pollutant(int r) const { return qobject_cast<QComboBox*>(table_->cellWidget(r, kPollutantCol)); }

void LimitDialog::AddRow(const LimitValue& l) {
  const int row = table_->rowCount();
  table_->insertRow(row);
  auto* pollutant = new QComboBox(table_);
  for (int type = 1; type <= 4; ++type) pollutant->addItem(LimitValues::PollutantName(type), type);
  // Types 1 to 4 sit at indexes 0 to 3. A type outside that range is moved to the nearest, so 7
  // selects index 3.
  pollutant->setCurrentIndex(std::clamp(l.pollutantType, 1, 4) - 1);
  table_->setCellWidget(row, kPollutantCol, pollutant);
  table_->setItem(row, kHoursCol, new QTableWidgetItem(QString::number(l.hours)));
  // Nine significant digits, since the default six would turn 0.1234567 into 0.123457 and alter a
  // limit the user never touched.
  table_->setItem(row, kLimitCol, new QTableWidgetItem(QString::number(l.ppm, 'g', 9)));
  auto* unit = new QTableWidgetItem(UnitOf(l.pollutantType));
  unit->setFlags(Qt::ItemIsEnabled);
  table_->setItem(row, kUnitCol, unit);
  // The lambda holds the unit cell's item itself, so that item must stay in its cell as long as
  // the list exists; giving the cell a new item would delete it. Only the unit changes here: the
  // number in the limit cell stays as typed, without conversion.
  connect(pollutant, &QComboBox::currentIndexChanged, pollutant, [unit, pollutant] {
    unit->setText(UnitOf(pollutant->currentData().toInt()));
  });
}

void LimitDialog::Fill(const std::vector<LimitValue>& limits) {
  table_->setRowCount(0);
  for (const LimitValue& l : limits) AddRow(l);
}

// Stops at the first bad row and returns nothing, so an empty result means "no limits" only when
// `bad` is 0. A table without rows is valid.
std::vector<LimitValue> LimitDialog::Values(int* bad) const {
  std::vector<LimitValue> limits;
  *bad = 0;
  auto text = [this](int r, int c) { return table_->item(r, c) ? table_->item(r, c)->text().trimmed() : QString(); };
  for (int r = 0; r < table_->rowCount(); ++r) {
    bool okHours = false, okValue = false;
    const LimitValue l{Pollutant(r) ? Pollutant(r)->currentData().toInt() : 0, text(r, kHoursCol).toInt(&okHours),
                       text(r, kLimitCol).toDouble(&okValue)};
    if (l.pollutantType < 1 || l.pollutantType > 4 || !okHours || l.hours < 1 || !okValue || !(l.ppm >= 0) ||
        !std::isfinite(l.ppm)) {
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
  platform_.MsgBox(QStringLiteral("Row %1 is not a limit: the hours must be a whole number of 1 or more, "
                                      "the limit a number of 0 or more.")
                       .arg(bad),
                   windowTitle(), MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace zph
