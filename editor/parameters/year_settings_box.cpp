/*
 * Lays out three file rows (a read-only path, a Choose and a Clear button) above two summary
 * labels, and updates them on request. One index ties it together: the constructor's table, the
 * widget arrays and the header's File enum share the order Met, Profile, Limits. Nothing is
 * connected to the buttons here; they are reached through the header's accessors, and results come
 * back through the Show methods.
 */
#include "editor/parameters/year_settings_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zph {

YearSettingsBox::YearSettingsBox(QWidget* parent) : QGroupBox(QStringLiteral("Hourly Meteorology"), parent) {
  setObjectName(QStringLiteral("fraHourlyMeteorology"));
  auto* grid = new QGridLayout(this);
  struct Row {
    const char* name;
    const char* caption;
    const char* placeholder;
    const char* tip;
  };
  // The order must match enum File: paths_[kProfile] is the second entry. A fourth entry would
  // also need larger arrays, new loop bounds and other grid rows for the summaries.
  const Row rows[] = {
      {"Met", "Meteorology File:", "none: Run computes the job's runs",
       "A surface file or a CSV of hourly meteorology; with one, Run computes the job through every hour of it"},
      {"Profile", "Traffic Profile:", "none: every hour has the job's traffic",
       "A CSV of traffic and emission factors by hour and day: link,day,hour,traffic_factor,emission_factor_factor"},
      {"Limits", "Limits:", "none: the air-quality standards of the pollutant",
       "A CSV of the limits to count exceedances of: period,value"}};
  for (int k = 0; k < 3; ++k) {
    auto* label = new QLabel(QLatin1String(rows[k].caption), this);
    paths_[k] = new QLineEdit(this);
    // The first row's widgets become txtYearMet, cmdChooseMet and cmdClearMet.
    paths_[k]->setObjectName(QStringLiteral("txtYear%1").arg(QLatin1String(rows[k].name)));
    paths_[k]->setReadOnly(true);
    paths_[k]->setPlaceholderText(QLatin1String(rows[k].placeholder));
    paths_[k]->setToolTip(QLatin1String(rows[k].tip));
    choose_[k] = new QPushButton(QStringLiteral("Choose..."), this);
    choose_[k]->setObjectName(QStringLiteral("cmdChoose%1").arg(QLatin1String(rows[k].name)));
    clear_[k] = new QPushButton(QStringLiteral("Clear"), this);
    clear_[k]->setObjectName(QStringLiteral("cmdClear%1").arg(QLatin1String(rows[k].name)));
    grid->addWidget(label, k, 0);
    grid->addWidget(paths_[k], k, 1);
    grid->addWidget(choose_[k], k, 2);
    grid->addWidget(clear_[k], k, 3);
  }
  metSummary_ = new QLabel(this);
  metSummary_->setObjectName(QStringLiteral("lblMetSummary"));
  limitsSummary_ = new QLabel(this);
  limitsSummary_->setObjectName(QStringLiteral("lblLimitsSummary"));
  for (QLabel* l : {metSummary_, limitsSummary_}) {
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  grid->addWidget(metSummary_, 3, 0, 1, 4);
  grid->addWidget(limitsSummary_, 4, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  // Starts with no files: the placeholders show, and of the buttons only the meteorology's Choose
  // is enabled.
  ShowPaths(QString(), QString(), QString());
}

// A profile already shown can still be replaced without a meteorology file: with met empty and
// profile "a.csv", Choose stays enabled for the profile but not for empty limits.
void YearSettingsBox::ShowPaths(const QString& met, const QString& profile, const QString& limits) {
  const QString* texts[] = {&met, &profile, &limits};
  for (int k = 0; k < 3; ++k) {
    paths_[k]->setText(*texts[k]);
    // setText() leaves the cursor at the end, which would scroll a long path to its tail.
    paths_[k]->setCursorPosition(0);
    clear_[k]->setEnabled(!texts[k]->isEmpty());
  }
  // Profile and limits belong to a year.
  for (int k : {kProfile, kLimits}) choose_[k]->setEnabled(!met.isEmpty() || !texts[k]->isEmpty());
}

void YearSettingsBox::ShowMetSummary(const QString& text, bool problem) {
  metSummary_->setText(text);
  metSummary_->setVisible(!text.isEmpty());
  // The empty style sheet takes off the red of an earlier problem.
  metSummary_->setStyleSheet(problem ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
}

void YearSettingsBox::ShowLimits(const QString& text) {
  limitsSummary_->setText(text);
  limitsSummary_->setVisible(!text.isEmpty());
}

}  // namespace zph
