// ReadData: the job model shown in the window's fields, options and grids;
// DrawMap; and the error box the fill and drawing procedures share.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <new>

#include "editor/checks/pre_run_checks.h"
#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/grid/table_handlers.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/map/map_picture.h"
#include "editor/platform/platform.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "editor/tables/link_columns.h"
#include "editor/tables/receptor_columns.h"
#include "editor/window/unit_handlers.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

QString Number(float v) { return QString::fromStdString(DisplayText(v)); }

template <std::size_t N>
QString Text(const FixedString<N>& s) {
  return QString::fromLatin1(s.str().data(), static_cast<qsizetype>(s.str().size()));
}

// Chooses `option` as the program does: its signals stay quiet, and the
// caller applies what choosing it means. False when it was already chosen,
// which means nothing happens.
bool Choose(QRadioButton* option) {
  if (option->isChecked()) return false;
  QSignalBlocker block(option);
  option->setChecked(true);
  return true;
}

}  // namespace

// Grids of as many rows as the job has slots; a grid reshaped shows a fresh
// job's texts until the job fills it.
void MainWindow::FitGridsToJob() {
  if (c_.grdR->Rows() != 1 + job_.ReceptorSlots()) ResetGridR();
  if (c_.grdL->Rows() != 1 + job_.LinkSlots()) {
    ResetGridL();
    ResetGridA();
  }
  QSignalBlocker block(c_.chkLargeJob);
  c_.chkLargeJob->setChecked(job_.Large());
}

void MainWindow::ReadData() {
  try {
    FitGridsToJob();
    // 1. Title, all 40 characters.
    c_.txtJobTitle->setText(Text(job_.JOB));

    // 2. Run type by the first run's code, shown only: the job keeps its
    //    runs, their codes and their groups as read.
    QRadioButton* const runOptions[] = {c_.optStandard, c_.optMultiRun, c_.optWorstCase, c_.optHybrid};
    const int rtyp = job_.RunSlot(1).RTYP;
    if (rtyp >= 1 && rtyp <= 4) Choose(runOptions[rtyp - 1]);
    ShowPollutant();

    // 3. Roughness class by Z0.
    struct RoughnessClass {
      QRadioButton* option;
      float z0;
      const char* text;
    };
    const RoughnessClass classes[] = {
        {c_.optRural, 10.0f, "10.0"}, {c_.optSuburban, 100.0f, "100.0"}, {c_.optCBD, 400.0f, "400.0"}};
    bool classFound = false;
    for (const RoughnessClass& rc : classes) {
      if (job_.Z0 != rc.z0) continue;
      if (Choose(rc.option)) {
        c_.txtRoughness->setText(QString::fromLatin1(rc.text));
        c_.txtRoughness->setEnabled(false);
        job_.unsavedChanges = true;
      }
      classFound = true;
    }
    if (!classFound) {
      if (Choose(c_.optOtherRoughness)) {
        c_.txtRoughness->setEnabled(true);
        job_.unsavedChanges = true;
      }
      c_.txtRoughness->setText(Number(job_.Z0));
    }

    // 4. Units, without the units dialog.
    c_.optCancel->setChecked(true);
    if (job_.SCALE == 1.0f) {
      Choose(c_.optMeters);
      ShowUnitTexts(QStringLiteral("m"), QStringLiteral("Meters"));
    } else if (job_.SCALE == 0.3048f) {
      Choose(c_.optFeet);
      ShowUnitTexts(QStringLiteral("ft"), QStringLiteral("Feet"));
    } else {
      if (Choose(c_.optOther)) {
        c_.txtScaleFactor->setEnabled(true);
        job_.ALT = 0;
      }
      ShowUnitTexts(QStringLiteral("?"), QStringLiteral("?"));
    }
    c_.txtScaleFactor->setText(Number(job_.SCALE));
    c_.optCancel->setChecked(false);

    // 5. Altitude and counts.
    c_.txtAltitude->setText(Number(job_.ALT));
    c_.lblNumLinks->setText(QStringLiteral("Number of Links = %1").arg(job_.NLINK));
    c_.lblNumReceptors->setText(QStringLiteral("Number of Receptors = %1").arg(job_.NRECP));
    const int nrecp = std::clamp<int>(job_.NRECP, 0, job_.ReceptorSlots());
    const int nlink = std::clamp<int>(job_.NLINK, 0, job_.LinkSlots());

    // 6. Receptors.
    for (int r = 1; r <= nrecp; ++r) {
      const ReceptorRecord& rec = job_.Receptor(r);
      c_.grdR->SetTextMatrix(r, kReceptorNameCol, job_.RNAMEF != 0 ? Text(rec.RNAME) : QString::number(r));
      for (int c = 1; c < kReceptorCols; ++c)
        if (const ReceptorColumn& column = ReceptorColumnAt(c); column.value)
          c_.grdR->SetTextMatrix(r, c, Number(rec.*column.value));
      c_.grdR->SetCellBackColor(r, 0, kCompleteRowColor);
    }

    // Unused rows show the default height of the job's unit.
    if (job_.SCALE == 1.0f) FollowDefaultHeights(*this, LengthUnit::Metres);
    if (job_.SCALE == 0.3048f) FollowDefaultHeights(*this, LengthUnit::Feet);

    // 7. Links: geometry, then the same rows of activity.
    for (int r = 1; r <= nlink; ++r) {
      const LinkRecord& link = job_.Link(r);
      // Unnamed links are lettered, past the 26th numbered, as the model labels them.
      const QString unnamed = r <= 26 ? QString(QChar(u'A' + (r - 1))) : QString::number(r);
      const QString name = job_.LNAMEF != 0 ? Text(link.LNAME) : unnamed;
      c_.grdL->SetTextMatrix(r, kLinkNameCol, name);
      if (link.TYPE >= 1 && link.TYPE <= LinkTypeNames().size())
        c_.grdL->SetTextMatrix(r, kLinkTypeCol, LinkTypeNames().at(link.TYPE - 1));
      const bool intersection = link.TYPE == kIntersectionLink;
      for (int c = 1; c < kLinkCols; ++c)
        if (const LinkColumn& column = LinkColumnAt(c); column.value)
          c_.grdL->SetTextMatrix(r, c, !column.intersection || intersection ? Number(link.*column.value) : QString());
      c_.grdL->SetCellBackColor(r, 0, kCompleteRowColor);

      c_.grdA->SetTextMatrix(r, 1, name);
    }

    // 8. Each run's activity and conditions, its code, name and group; a
    // row is marked complete when every value in it was given (a job read
    // from a file has them all, an import or a new run may not).
    ShowRuns();
    const int runs = std::max(job_.RunsInUse(), 1);
    const bool nitrogenDioxide = job_.PTYP == kNitrogenDioxide;
    for (int r = 1; r <= nlink; ++r)
      if (LinkActivityGiven(job_, r, runs)) c_.grdA->SetCellBackColor(r, 0, kCompleteRowColor);
    for (int q = 1; q < run_row::kCount; ++q)
      if (!run_row::Shown(run_row::At(q), nitrogenDioxide) || RunRowGiven(job_, q, runs))
        c_.grdM->SetCellBackColor(q, 0, kCompleteRowColor);

    // 9. The whole job in view.
    c_.picMap->CancelZoom();
    DrawMap();
  } catch (const std::exception& e) {
    ReportException(e);
  }
}

// The pollutant option of PTYP, chosen quietly, and the job's pollutant
// values in their boxes; each box is open where the model uses what it holds.
void MainWindow::ShowPollutant() {
  QRadioButton* const options[] = {c_.optCO, c_.optNO2, c_.optInertGas, c_.optParticulate};
  const int type = job_.PTYP >= kCarbonMonoxide && job_.PTYP <= kParticulate ? job_.PTYP : kCarbonMonoxide;
  {
    QSignalBlocker block(options[type - 1]);
    options[type - 1]->setChecked(true);
  }
  QString name = Text(job_.POLLUTANT);
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  c_.txtPollutantName->setText(name);
  // Carbon monoxide and nitrogen dioxide have their weights fixed by the model.
  const float weight = type == kCarbonMonoxide ? 28.0f : type == kNitrogenDioxide ? 46.0f : job_.MOLWT;
  c_.txtMolecularWt->setText(Number(weight));
  c_.txtMolecularWt->setEnabled(type == kInertGas || type == kParticulate);
  c_.txtSettlingVel->setText(Number(job_.VS));
  c_.txtDepositionVel->setText(Number(job_.VD));
  c_.lblSettlingVel->setEnabled(type == kParticulate);
  c_.txtSettlingVel->setEnabled(type == kParticulate);
  c_.lblDepositionVel->setEnabled(true);
  c_.txtDepositionVel->setEnabled(true);
}

void MainWindow::DrawMap() {
  try {
    c_.picMap->Draw(job_);
  } catch (const std::exception& e) {
    ReportException(e);
  }
}

void MainWindow::CheckModelFiles() { PreRunCheckFiles(job_, platform_, ProgramTitle()); }

void MainWindow::ReportError(int number, const QString& description) {
  platform_.MsgBox(QStringLiteral("Error %1: %2").arg(number).arg(description), QStringLiteral("ERROR"),
                   MsgButtons::OK);
}

void MainWindow::ReportException(const std::exception& e) {
  // The classic run-time error numbers: 7 out of memory, 51 internal error.
  const int number = dynamic_cast<const std::bad_alloc*>(&e) ? 7 : 51;
  ReportError(number, QString::fromLocal8Bit(e.what()));
}

}  // namespace zph
