// The Job Parameters page: title, roughness classes and box, altitude, run
// types, pollutant options and the Edit menu on this page.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QRadioButton>

#include "e2e_harness.h"
#include "editor/job/job_history.h"

namespace zph::testing {
namespace {

constexpr char kRoughnessMessage[] =
    "Please enter an Aerodynamic Roughness Coefficient between 1 and 999";

struct ParametersFixture : ::testing::Test {
  ZphHarness h;
  void SetUp() override { h.job.unsavedChanges = false; }
};

TEST_F(ParametersFixture, TitleIsCutToFortyCharactersWhenLeft) {
  const QString title = "A title of forty-five characters, too long!!";
  ASSERT_EQ(title.size(), 44);
  h.TypeInto(h.w().txtJobTitle(), title + "X", h.w().txtAltitude());
  EXPECT_EQ(h.w().txtJobTitle()->text(), title.left(40));
  EXPECT_EQ(h.job.JOB.str(), title.left(40).toStdString());
  EXPECT_TRUE(h.job.unsavedChanges);

  h.TypeInto(h.w().txtJobTitle(), "Abc", h.w().txtAltitude());
  EXPECT_EQ(h.job.JOB.str(), "Abc" + std::string(37, ' '));
}

TEST_F(ParametersFixture, RoughnessClassesSetBoxAndZ0) {
  struct Case {
    QRadioButton* option;
    const char* box;
    bool enabled;
    float z0;
  };
  h.job.Z0 = 55;
  const Case cases[] = {{h.w().optRural(), "10.0", false, 10.0f},
                        {h.w().optCBD(), "400.0", false, 400.0f},
                        {h.w().optOtherRoughness(), "<Enter>", true, 400.0f},
                        {h.w().optSuburban(), "100.0", false, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option->objectName().toStdString());
    h.job.unsavedChanges = false;
    h.Choose(c.option);
    EXPECT_EQ(h.w().txtRoughness()->text(), c.box);
    EXPECT_EQ(h.w().txtRoughness()->isEnabled(), c.enabled);
    EXPECT_FLOAT_EQ(h.job.Z0, c.z0);
    EXPECT_TRUE(h.job.unsavedChanges);
  }
}

TEST_F(ParametersFixture, RoughnessBoxRefusesZeroOrLessAndKeepsTheFocus) {
  h.Choose(h.w().optOtherRoughness());
  h.job.unsavedChanges = false;
  h.TypeInto(h.w().txtRoughness(), "-5", h.w().txtAltitude());
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{kRoughnessMessage});
  EXPECT_EQ(h.platform.boxes[0].title, "ZPH - Version 1.30");
  EXPECT_EQ(h.platform.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(QApplication::focusWidget(), h.w().txtRoughness());
  EXPECT_FLOAT_EQ(h.job.Z0, 100.0f);
  EXPECT_FALSE(h.job.unsavedChanges);

  // Too large for the stored real: refused the same way, Z0 kept.
  h.TypeInto(h.w().txtRoughness(), "1e39", h.w().txtAltitude());
  EXPECT_EQ(h.BoxTexts(), (std::vector<QString>{kRoughnessMessage, kRoughnessMessage}));
  EXPECT_EQ(QApplication::focusWidget(), h.w().txtRoughness());
  EXPECT_FLOAT_EQ(h.job.Z0, 100.0f);
  EXPECT_FALSE(h.job.unsavedChanges);

  h.TypeInto(h.w().txtRoughness(), "  250cm", h.w().txtAltitude());
  EXPECT_FLOAT_EQ(h.job.Z0, 250.0f);
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_EQ(h.platform.boxes.size(), 2u);
}

// "<Enter>" left as it is stores 0, which the run then refuses.
TEST_F(ParametersFixture, EnterPlaceholderStoresZeroAndRunStops) {
  h.Choose(h.w().optOtherRoughness());
  h.w().txtRoughness()->setFocus(Qt::MouseFocusReason);
  h.w().txtAltitude()->setFocus(Qt::MouseFocusReason);
  EXPECT_FLOAT_EQ(h.job.Z0, 0.0f);
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_TRUE(h.job.unsavedChanges);

  h.InstallModel("exit 0\n");
  h.platform.AnswerDialog(h.InFolder("rough.dat"));
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{kRoughnessMessage});
  EXPECT_EQ(QApplication::focusWidget(), h.w().txtRoughness());
  EXPECT_TRUE(h.platform.processes.empty());
}

TEST_F(ParametersFixture, AltitudeStoredOrReplacedByZero) {
  h.TypeInto(h.w().txtAltitude(), "250", h.w().txtJobTitle());
  EXPECT_FLOAT_EQ(h.job.ALT, 250.0f);
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_TRUE(h.platform.boxes.empty());

  h.job.unsavedChanges = false;
  h.TypeInto(h.w().txtAltitude(), "-1", h.w().txtJobTitle());
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Altitude must be greater than or equal to 0"});
  EXPECT_EQ(h.w().txtAltitude()->text(), "0");
  EXPECT_FLOAT_EQ(h.job.ALT, 0.0f);
  EXPECT_EQ(QApplication::focusWidget(), h.w().txtAltitude());
  EXPECT_TRUE(h.job.unsavedChanges);
}

// Leaving the box by switching pages brings the Job Parameters page back.
TEST_F(ParametersFixture, RefusedAltitudeShowsTheJobParametersPageAgain) {
  h.w().txtAltitude()->setFocus(Qt::MouseFocusReason);
  h.w().txtAltitude()->setText("abc");
  h.w().mnuEMetData()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Only numeric data is allowed here"});
  EXPECT_EQ(h.w().CurrentTab(), 1);
  EXPECT_EQ(h.w().txtAltitude()->text(), "0");
}

// Standard and multi-run: codes, count, caption; the hidden hours keep
// their values and show again.
TEST_F(ParametersFixture, RunTypesKeepTheHiddenHours) {
  h.Choose(h.w().optMultiRun());
  EXPECT_EQ(h.job.NRUNS, 8);
  for (int run = 1; run <= 7; ++run) EXPECT_EQ(h.job.RunSlot(run).RTYP, 2);
  EXPECT_EQ(h.job.RunSlot(8).RTYP, 9);
  EXPECT_EQ(h.w().lblNumRuns()->text(), "Averaging Interval = 8 hours");
  EXPECT_EQ(h.w().grdM()->ColWidth(3), 1100);
  h.w().grdM()->SetTextMatrix(2, 3, "180");
  h.job.RunSlot(3).BRG = 180;

  h.Choose(h.w().optStandard());
  EXPECT_EQ(h.job.NRUNS, 1);
  EXPECT_EQ(h.job.RunSlot(1).RTYP, 1);
  EXPECT_EQ(h.w().lblNumRuns()->text(), "Averaging Interval = 1 hour");
  EXPECT_EQ(h.w().grdM()->ColWidth(3), 0);
  EXPECT_EQ(h.w().grdA()->ColWidth(4), 0);

  h.Choose(h.w().optHybrid());
  EXPECT_EQ(h.job.NRUNS, 8);
  EXPECT_EQ(h.job.RunSlot(1).RTYP, 4);
  EXPECT_EQ(h.w().grdM()->ColWidth(3), 1100);
  EXPECT_EQ(h.w().grdM()->TextMatrix(2, 3), "180");
  EXPECT_FLOAT_EQ(h.job.RunSlot(3).BRG, 180.0f);

  h.job.unsavedChanges = false;
  h.Choose(h.w().optWorstCase());
  EXPECT_EQ(h.job.NRUNS, 1);
  EXPECT_EQ(h.job.RunSlot(1).RTYP, 3);
  EXPECT_TRUE(h.job.unsavedChanges);
}

// The pollutant options set the job's pollutant: its type, a name the user
// has not changed, the weight the model gives carbon monoxide and nitrogen
// dioxide; the boxes open where the model uses their values, and the run
// conditions show the ambient row or the chemistry rows.
TEST_F(ParametersFixture, PollutantOptionsSetTheJobsPollutant) {
  struct Case {
    QRadioButton* option;
    int type;
    const char* name;
    const char* weight;
    bool weightOpen, settlingOpen, chemistry;
  };
  const Case cases[] = {{h.w().optNO2(), 2, "Nitrogen Dioxide", "46", false, false, true},
                        {h.w().optParticulate(), 4, "Suspended Particulate", "46", true, true, false},
                        {h.w().optInertGas(), 3, "Inert Gas", "46", true, false, false},
                        {h.w().optCO(), 1, "Carbon Monoxide", "28", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.job.unsavedChanges = false;
    h.Choose(c.option);
    EXPECT_EQ(h.job.PTYP, c.type);
    EXPECT_EQ(h.job.POLLUTANT.str(), (std::string(c.name) + std::string(30, ' ')).substr(0, 30));
    EXPECT_EQ(h.w().txtPollutantName()->text(), c.name);
    EXPECT_EQ(h.w().txtMolecularWt()->text(), c.weight);
    EXPECT_EQ(h.w().txtMolecularWt()->isEnabled(), c.weightOpen);
    EXPECT_EQ(h.w().txtSettlingVel()->isEnabled(), c.settlingOpen);
    EXPECT_TRUE(h.w().txtDepositionVel()->isEnabled());
    EXPECT_EQ(h.w().grdM()->RowHeight(7) == 0, c.chemistry);  // ambient concentration
    EXPECT_EQ(h.w().grdM()->RowHeight(8) == 0, !c.chemistry);  // ozone
    EXPECT_TRUE(h.job.unsavedChanges);
  }
  // A name of the user's own stays through a change of type.
  h.TypeInto(h.w().txtPollutantName(), "Benzene", h.w().txtAltitude());
  h.Choose(h.w().optInertGas());
  EXPECT_EQ(h.job.POLLUTANT.str(), "Benzene" + std::string(23, ' '));
  EXPECT_EQ(h.job.PTYP, 3);
}

// File > New after a nitrogen dioxide job: carbon monoxide again, on the
// page and in the run conditions.
TEST_F(ParametersFixture, NewJobIsCarbonMonoxideAgain) {
  h.Choose(h.w().optNO2());
  h.platform.AnswerBox(MsgResult::No);  // do not save the changes
  h.w().mnuFNew()->trigger();
  EXPECT_EQ(h.job.PTYP, 1);
  EXPECT_TRUE(h.w().optCO()->isChecked());
  EXPECT_EQ(h.w().txtPollutantName()->text(), "Carbon Monoxide");
  EXPECT_EQ(h.w().txtMolecularWt()->text(), "28.0");
  EXPECT_GT(h.w().grdM()->RowHeight(7), 0);
  EXPECT_EQ(h.w().grdM()->RowHeight(8), 0);
}

TEST_F(ParametersFixture, PollutantValuesAreCheckedWhenLeft) {
  h.Choose(h.w().optParticulate());
  h.TypeInto(h.w().txtMolecularWt(), "64.06", h.w().txtAltitude());
  h.TypeInto(h.w().txtSettlingVel(), "0.25", h.w().txtAltitude());
  h.TypeInto(h.w().txtDepositionVel(), "1.5", h.w().txtAltitude());
  EXPECT_EQ(h.job.MOLWT, 64.06f);
  EXPECT_EQ(h.job.VS, 0.25f);
  EXPECT_EQ(h.job.VD, 1.5f);
  EXPECT_TRUE(h.platform.boxes.empty());

  h.TypeInto(h.w().txtSettlingVel(), "-1", h.w().txtAltitude());
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].text, "Settling Velocity must be greater than or equal to 0 cm/s");
  EXPECT_EQ(h.job.VS, 0.25f);  // the value in force stays
  EXPECT_EQ(h.w().txtSettlingVel()->text(), "0.25");
}

// The run buttons: a run added after the cursor's run, as a copy that joins
// its group; the group row follows; Remove takes the cursor's run out.
TEST_F(ParametersFixture, RunButtonsAddRemoveAndRegroup) {
  h.Choose(h.w().optMultiRun());
  h.w().SelectTab(4);
  GridControl* m = h.w().grdM();
  // Clicks the cell, types the text where the focus is, Enter.
  auto type = [m](int row, int col, const QString& text) {
    m->setFocus(Qt::MouseFocusReason);
    m->SetRowCol(row, col);
    QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, m->CellRectInGrid().center() - m->viewport()->pos());
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  };
  h.job.RunSlot(8).RUNNAME.Set("Last");
  m->SetRowCol(1, 8);
  QTest::mouseClick(h.w().cmdAddRun(), Qt::LeftButton);
  EXPECT_EQ(h.job.NRUNS, 9);
  EXPECT_EQ(h.job.RunSlot(8).RTYP, 2);
  EXPECT_EQ(h.job.RunSlot(9).RTYP, 9);
  EXPECT_EQ(m->ColWidth(9), 1100);
  EXPECT_EQ(m->TextMatrix(12, 9), "9");
  EXPECT_EQ(m->TextMatrix(14, 9), "Group 1");
  EXPECT_EQ(h.w().lblNumRuns()->text(), "Averaging Interval = 9 hours");

  // Regrouped by the codes: run 4 closes a first group of four.
  type(12, 4, "9");
  EXPECT_EQ(h.job.RunSlot(4).RTYP, 9);
  EXPECT_EQ(m->TextMatrix(14, 4), "Group 1");
  EXPECT_EQ(m->TextMatrix(14, 5), "Group 2");
  type(12, 5, "7");  // not a run type
  EXPECT_EQ(h.job.RunSlot(5).RTYP, 2);

  m->SetRowCol(1, 1);
  QTest::mouseClick(h.w().cmdRemoveRun(), Qt::LeftButton);
  EXPECT_EQ(h.job.NRUNS, 8);
  EXPECT_EQ(h.job.RunSlot(3).RTYP, 9);
  EXPECT_EQ(m->ColWidth(9), 0);
  EXPECT_TRUE(h.job.unsavedChanges);
  h.w().history().Undo();
  EXPECT_EQ(h.job.NRUNS, 9);
}

TEST_F(ParametersFixture, EditMenuOnThisPageIsThePlatformKeystroke) {
  h.w().txtJobTitle()->setFocus();
  h.w().mnuECopy()->trigger();
  h.w().mnuEPaste()->trigger();
  EXPECT_EQ(h.platform.editKeys, (std::vector<EditKey>{EditKey::Copy, EditKey::Paste}));
}

}  // namespace
}  // namespace zph::testing
