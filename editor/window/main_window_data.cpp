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
  if (grdR_->Rows() != 1 + job_.ReceptorSlots()) ResetGridR();
  if (grdL_->Rows() != 1 + job_.LinkSlots()) {
    ResetGridL();
    ResetGridA();
  }
  QSignalBlocker block(chkLargeJob_);
  chkLargeJob_->setChecked(job_.Large());
}

void MainWindow::ReadData() {
  try {
    FitGridsToJob();
    // 1. Title, all 40 characters.
    txtJobTitle_->setText(Text(job_.JOB));

    // 2. Run type by the first run's code, shown only: the job keeps its
    //    runs, their codes and their groups as read.
    QRadioButton* const runOptions[] = {optStandard_, optMultiRun_, optWorstCase_, optHybrid_};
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
        {optRural_, 10.0f, "10.0"}, {optSuburban_, 100.0f, "100.0"}, {optCBD_, 400.0f, "400.0"}};
    bool classFound = false;
    for (const RoughnessClass& rc : classes) {
      if (job_.Z0 != rc.z0) continue;
      if (Choose(rc.option)) {
        txtRoughness_->setText(QString::fromLatin1(rc.text));
        txtRoughness_->setEnabled(false);
        job_.unsavedChanges = true;
      }
      classFound = true;
    }
    if (!classFound) {
      if (Choose(optOtherRoughness_)) {
        txtRoughness_->setEnabled(true);
        job_.unsavedChanges = true;
      }
      txtRoughness_->setText(Number(job_.Z0));
    }

    // 4. Units, without the units dialog.
    optCancel_->setChecked(true);
    if (job_.SCALE == 1.0f) {
      Choose(optMeters_);
      ShowUnitTexts(QStringLiteral("Altitude Above Sea Level (m):"), QStringLiteral("Units:  Meters"));
    } else if (job_.SCALE == 0.3048f) {
      Choose(optFeet_);
      ShowUnitTexts(QStringLiteral("Altitude Above Sea Level (ft):"), QStringLiteral("Units:  Feet"));
    } else {
      if (Choose(optOther_)) {
        txtScaleFactor_->setEnabled(true);
        job_.ALT = 0;
      }
      ShowUnitTexts(QStringLiteral("Altitude Above Sea Level (?):"), QStringLiteral("Units:  ?"));
    }
    txtScaleFactor_->setText(Number(job_.SCALE));
    optCancel_->setChecked(false);

    // 5. Altitude and counts.
    txtAltitude_->setText(Number(job_.ALT));
    lblNumLinks_->setText(QStringLiteral("Number of Links = %1").arg(job_.NLINK));
    lblNumReceptors_->setText(QStringLiteral("Number of Receptors = %1").arg(job_.NRECP));
    const int nrecp = std::clamp<int>(job_.NRECP, 0, job_.ReceptorSlots());
    const int nlink = std::clamp<int>(job_.NLINK, 0, job_.LinkSlots());

    // 6. Receptors.
    for (int r = 1; r <= nrecp; ++r) {
      const ReceptorRecord& rec = job_.Receptor(r);
      grdR_->SetTextMatrix(r, kReceptorNameCol, job_.RNAMEF != 0 ? Text(rec.RNAME) : QString::number(r));
      for (int c = 1; c < kReceptorCols; ++c)
        if (const ReceptorColumn& column = ReceptorColumnAt(c); column.value)
          grdR_->SetTextMatrix(r, c, Number(rec.*column.value));
      grdR_->SetCellBackColor(r, 0, kCompleteRowColor);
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
      grdL_->SetTextMatrix(r, kLinkNameCol, name);
      if (link.TYPE >= 1 && link.TYPE <= LinkTypeNames().size())
        grdL_->SetTextMatrix(r, kLinkTypeCol, LinkTypeNames().at(link.TYPE - 1));
      const bool intersection = link.TYPE == kIntersectionLink;
      for (int c = 1; c < kLinkCols; ++c)
        if (const LinkColumn& column = LinkColumnAt(c); column.value)
          grdL_->SetTextMatrix(r, c, !column.intersection || intersection ? Number(link.*column.value) : QString());
      grdL_->SetCellBackColor(r, 0, kCompleteRowColor);

      grdA_->SetTextMatrix(r, 1, name);
      grdA_->SetCellBackColor(r, 0, kCompleteRowColor);
    }

    // 8. Each run's activity and conditions, its code, name and group.
    ShowRuns();
    for (int q = 1; q < run_row::kCount; ++q) grdM_->SetCellBackColor(q, 0, kCompleteRowColor);

    // 9. The whole job in view.
    picMap_->CancelZoom();
    DrawMap();
  } catch (const std::exception& e) {
    ReportException(e);
  }
}

// The pollutant option of PTYP, chosen quietly, and the job's pollutant
// values in their boxes; each box is open where the model uses what it holds.
void MainWindow::ShowPollutant() {
  QRadioButton* const options[] = {optCO_, optNO2_, optInertGas_, optParticulate_};
  const int type = job_.PTYP >= kCarbonMonoxide && job_.PTYP <= kParticulate ? job_.PTYP : kCarbonMonoxide;
  {
    QSignalBlocker block(options[type - 1]);
    options[type - 1]->setChecked(true);
  }
  QString name = Text(job_.POLLUTANT);
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  txtPollutantName_->setText(name);
  // Carbon monoxide and nitrogen dioxide have their weights fixed by the model.
  const float weight = type == kCarbonMonoxide ? 28.0f : type == kNitrogenDioxide ? 46.0f : job_.MOLWT;
  txtMolecularWt_->setText(Number(weight));
  txtMolecularWt_->setEnabled(type == kInertGas || type == kParticulate);
  txtSettlingVel_->setText(Number(job_.VS));
  txtDepositionVel_->setText(Number(job_.VD));
  lblSettlingVel_->setEnabled(type == kParticulate);
  txtSettlingVel_->setEnabled(type == kParticulate);
  lblDepositionVel_->setEnabled(true);
  txtDepositionVel_->setEnabled(true);
}

void MainWindow::DrawMap() {
  try {
    picMap_->Draw(job_);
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
