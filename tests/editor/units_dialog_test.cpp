// Choosing a length unit: the dialog's two boxes, its refusal, the
// conversion of the cells and the slots, and Other.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "e2e_harness.h"
#include "editor/window/unit_handlers.h"

namespace zph::testing {
namespace {

struct UnitsFixture : ::testing::Test {
  ZphHarness h;
  // Receptor 1 at X 10 with Y left empty; link 1 with a width of 20.
  void SetUp() override {
    h.w().grdR()->SetTextMatrix(1, 2, "10");
    h.job.Receptor(1).XR = 10;
    h.w().grdL()->SetTextMatrix(1, 8, "20");
    h.job.Link(1).WL = 20;
    h.w().txtAltitude()->setText("100");
    h.job.ALT = 100;
    h.job.unsavedChanges = false;
  }
  void Choose(QRadioButton* option) { ZphHarness::Choose(option); }
};

TEST_F(UnitsFixture, FeetWithBothBoxesConvertsCellsAndSlots) {
  h.AnswerUnits(true, true, true);
  Choose(h.w().optFeet());

  EXPECT_EQ(h.seenUnitCaptions,
            QStringList({"Set the units to feet", "Convert the data from meters to feet"}));
  EXPECT_FLOAT_EQ(h.job.SCALE, 0.3048f);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "32.8");
  EXPECT_FLOAT_EQ(h.job.Receptor(1).XR, 32.808399f);  // 10 / 0.3048
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 3), "");  // empty cells stay empty
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 4), "5.9");  // the default 1.8 is a value
  EXPECT_EQ(h.w().grdL()->TextMatrix(1, 8), "65.6");
  EXPECT_FLOAT_EQ(h.job.Link(1).WL, 65.616798f);
  EXPECT_EQ(h.w().txtAltitude()->text(), "328.1");
  EXPECT_FLOAT_EQ(h.job.ALT, 328.08399f);
  EXPECT_EQ(h.w().lblAltitude()->text(), "Altitude Above Sea Level (ft):");
  EXPECT_EQ(h.w().txtUnitsL()->text(), "Units:  Feet");
  EXPECT_EQ(h.w().txtUnitsR()->text(), "Units:  Feet");
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_TRUE(h.platform.boxes.empty());
}

// The length columns name the job's unit, and follow it both ways.
TEST_F(UnitsFixture, LengthHeadersFollowTheUnit) {
  struct Header {
    GridControl* grid;
    int column;
    const char* metres;
    const char* feet;
  };
  const Header headers[] = {
      {h.w().grdL(), 3, "Endpoint 1 Coordinate X1 (m)", "Endpoint 1 Coordinate X1 (ft)"},
      {h.w().grdL(), 7, "Link Height (m)", "Link Height (ft)"},
      {h.w().grdL(), 10, "Canyon/Bluff Mix Right (m)", "Canyon/Bluff Mix Right (ft)"},
      {h.w().grdL(), 11, "Stop Line Distance (m)", "Stop Line Distance (ft)"},
      {h.w().grdR(), 2, "X (m)", "X (ft)"},
      {h.w().grdR(), 4, "Z (m)", "Z (ft)"},
  };
  for (const Header& x : headers) EXPECT_EQ(x.grid->TextMatrix(0, x.column), x.metres);
  h.AnswerUnits(true, true, true);
  Choose(h.w().optFeet());
  for (const Header& x : headers) EXPECT_EQ(x.grid->TextMatrix(0, x.column), x.feet);
  h.AnswerUnits(true, true, true);
  Choose(h.w().optMeters());
  for (const Header& x : headers) EXPECT_EQ(x.grid->TextMatrix(0, x.column), x.metres);
}

// Cancel, and OK with neither box ticked, refuse the change alike: Meters
// comes back without a dialog and without a message.
TEST_F(UnitsFixture, RefusedChangeSelectsMetersAgainAndChangesNothing) {
  for (bool okWithNoBox : {false, true}) {
    SCOPED_TRACE(okWithNoBox ? "OK with neither box" : "Cancel");
    if (okWithNoBox)
      h.AnswerUnits(false, false, true);
    else
      h.AnswerUnits(true, true, false);
    Choose(h.w().optFeet());
    EXPECT_TRUE(h.w().optMeters()->isChecked());
    EXPECT_FALSE(h.w().optCancel()->isChecked());
    EXPECT_FLOAT_EQ(h.job.SCALE, 1.0f);
    EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "10");
    EXPECT_FLOAT_EQ(h.job.Receptor(1).XR, 10.0f);
    EXPECT_EQ(h.w().lblAltitude()->text(), "Altitude Above Sea Level (m):");
    EXPECT_FALSE(h.job.unsavedChanges);
    EXPECT_TRUE(h.platform.boxes.empty());
  }
}

// Only chkSet: the numbers are relabelled, not converted. The ticks stay for
// the next use of the dialog.
TEST_F(UnitsFixture, OnlySetRelabelsAndTheTicksAreRemembered) {
  h.AnswerUnits(true, false, true);
  Choose(h.w().optFeet());
  EXPECT_FLOAT_EQ(h.job.SCALE, 0.3048f);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "10");
  EXPECT_FLOAT_EQ(h.job.Receptor(1).XR, 10.0f);
  EXPECT_EQ(h.w().txtUnitsL()->text(), "Units:  Feet");

  bool convertTickedOnOpen = true;
  QTimer::singleShot(0, h.window.get(), [&] {
    auto* dialog = qobject_cast<UnitsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    convertTickedOnOpen = dialog->chkConvert()->isChecked();
    h.seenUnitCaptions = {dialog->chkSet()->text(), dialog->chkConvert()->text()};
    QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton);
  });
  Choose(h.w().optMeters());
  EXPECT_FALSE(convertTickedOnOpen);
  EXPECT_EQ(h.seenUnitCaptions,
            QStringList({"Set the units to meters", "Convert the data from feet to meters"}));
  EXPECT_FLOAT_EQ(h.job.SCALE, 1.0f);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "10");
  EXPECT_EQ(h.w().lblAltitude()->text(), "Altitude Above Sea Level (m):");
  EXPECT_EQ(h.w().txtUnitsR()->text(), "Units:  Meters");
}

// Only chkConvert converts and keeps the unit; there and back gives the
// number first given, although the two factors are not reciprocal.
TEST_F(UnitsFixture, OnlyConvertKeepsTheUnit) {
  h.AnswerUnits(false, true, true);
  Choose(h.w().optFeet());
  EXPECT_FLOAT_EQ(h.job.SCALE, 1.0f);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "32.8");
  EXPECT_EQ(h.w().lblAltitude()->text(), "Altitude Above Sea Level (m):");
  h.AnswerUnits(false, true, true);
  Choose(h.w().optMeters());
  // Converted back from the 10 first given, not from 32.81: no drift.
  EXPECT_EQ(h.job.Receptor(1).XR, 10.0f);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "10.0");
}

TEST_F(UnitsFixture, OtherEmptiesTheFactorAndClearsTheAltitudeOnly) {
  Choose(h.w().optOther());
  EXPECT_TRUE(h.w().txtScaleFactor()->isEnabled());
  EXPECT_EQ(h.w().txtScaleFactor()->text(), "");
  EXPECT_FLOAT_EQ(h.job.ALT, 0.0f);
  EXPECT_EQ(h.w().txtAltitude()->text(), "100");
  EXPECT_FLOAT_EQ(h.job.SCALE, 1.0f);
  EXPECT_EQ(h.w().lblAltitude()->text(), "Altitude Above Sea Level (?):");
  EXPECT_EQ(h.w().txtUnitsL()->text(), "Units:  ?");
  EXPECT_EQ(h.w().txtUnitsR()->text(), "Units:  ?");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The reader selects a file's unit with the switch set: no dialog.
TEST_F(UnitsFixture, SwitchSuppressesTheDialog) {
  bool dialogShown = false;
  QTimer guard;  // closes a dialog that should not have come
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogShown = true;
      dialog->reject();
    }
  });
  guard.start(0);
  UnitHandlers::SetSwitch(h.w(), true);
  h.w().optFeet()->setChecked(true);
  EXPECT_FALSE(dialogShown);
  EXPECT_FALSE(h.w().optCancel()->isChecked());
  EXPECT_FLOAT_EQ(h.job.SCALE, 1.0f);
  EXPECT_EQ(h.w().grdR()->TextMatrix(1, 2), "10");
}

}  // namespace
}  // namespace zph::testing
