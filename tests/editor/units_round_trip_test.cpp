// Unit conversion without drift: lengths are converted from the numbers the
// user gave, so feet -> metres -> feet any number of times gives them back;
// a number typed between conversions is the new origin; unused receptor
// rows show the default height of the unit.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "e2e_harness.h"
#include "editor/units/typed_lengths.h"

namespace zph::testing {
namespace {

TEST(TypedLengthsTest, ConvertsFromTheOriginWhileTheValueIsUnchanged) {
  TypedLengths typed;
  const TypedLengths::Key key = TypedLengths::LinkKey(1, 7);
  // 10 ft -> 3.048 m -> 10 ft, a hundred times over.
  float v = 10;
  for (int i = 0; i < 100; ++i) {
    v = typed.Convert(key, v, LengthUnit::Feet, LengthUnit::Metres);
    ASSERT_FLOAT_EQ(v, 3.048f);
    v = typed.Convert(key, v, LengthUnit::Metres, LengthUnit::Feet);
    ASSERT_EQ(v, 10.0f);
  }
  // A new value in metres is the new origin: 2 m -> 2 / 0.3048 = 6.56168 ft -> 2 m.
  v = typed.Convert(key, 2.0f, LengthUnit::Metres, LengthUnit::Feet);
  EXPECT_FLOAT_EQ(v, 6.5616798f);
  EXPECT_EQ(typed.Convert(key, v, LengthUnit::Feet, LengthUnit::Metres), 2.0f);
  // Keys are independent.
  EXPECT_FLOAT_EQ(typed.Convert(TypedLengths::AltitudeKey(), 100, LengthUnit::Metres, LengthUnit::Feet), 328.08399f);
}

// A large job's receptor 101 and link 1 keep their origins apart: sharing
// one, the first would come back from feet as 10.000488 m.
TEST(TypedLengthsTest, EverySlotOfALargeJobHasOriginsOfItsOwn) {
  TypedLengths typed;
  const TypedLengths::Key receptor = TypedLengths::ReceptorKey(101, 2), link = TypedLengths::LinkKey(1, 3);
  const float x = typed.Convert(receptor, 10, LengthUnit::Metres, LengthUnit::Feet);
  const float x1 = typed.Convert(link, 20, LengthUnit::Metres, LengthUnit::Feet);
  EXPECT_EQ(typed.Convert(receptor, x, LengthUnit::Feet, LengthUnit::Metres), 10.0f);
  EXPECT_EQ(typed.Convert(link, x1, LengthUnit::Feet, LengthUnit::Metres), 20.0f);
}

struct RoundTrips : ::testing::Test {
  ZphHarness h;
  void Switch(QRadioButton* option, bool set, bool convert) {
    h.AnswerUnits(set, convert, true);
    ZphHarness::Choose(option);
  }
};

// The job of the complaint: a job in feet with a receptor at X 80 and a link
// 10 ft high, converted to metres and back a hundred times.
TEST_F(RoundTrips, AHundredFeetMetresRoundTripsGiveBackTheSameNumbers) {
  MainWindow& w = h.w();
  Switch(w.optFeet(), true, false);  // relabel the empty job as feet
  ASSERT_EQ(h.job.SCALE, 0.3048f);
  struct Length {
    GridControl* grid;
    int row, col;
    const char* typed;
    float* slot;
    float metres;  // typed x 0.3048, by hand
    const char* shownInMetres;
  };
  const Length lengths[] = {
      {w.grdR(), 1, 2, "80", &h.job.Receptor(1).XR, 24.384f, "24.4"},
      {w.grdR(), 1, 3, "-12.5", &h.job.Receptor(1).YR, -3.81f, "-3.8"},
      {w.grdR(), 1, 4, "6", &h.job.Receptor(1).ZR, 1.8288f, "1.8"},
      {w.grdL(), 1, 7, "10", &h.job.Link(1).HL, 3.048f, "3.0"},
      {w.grdL(), 1, 8, "40", &h.job.Link(1).WL, 12.192f, "12.2"},
      {w.grdL(), 1, 3, "1234.5", &h.job.Link(1).XL1, 376.2756f, "376.3"},
  };
  for (const Length& l : lengths) {
    l.grid->SetTextMatrix(l.row, l.col, l.typed);
    *l.slot = std::stof(l.typed);
  }
  w.txtAltitude()->setText("1000");
  h.job.ALT = 1000;

  for (int trip = 1; trip <= 100; ++trip) {
    Switch(w.optMeters(), true, true);
    Switch(w.optFeet(), true, true);
    if (trip == 1) {
      for (const Length& l : lengths) EXPECT_EQ(*l.slot, std::stof(l.typed)) << l.typed;
    }
  }
  for (const Length& l : lengths) {
    EXPECT_EQ(*l.slot, std::stof(l.typed)) << l.typed;
    EXPECT_EQ(l.grid->TextMatrix(l.row, l.col).toFloat(), std::stof(l.typed)) << l.typed;
  }
  EXPECT_EQ(h.job.ALT, 1000.0f);
  EXPECT_EQ(w.txtAltitude()->text(), "1000.0");

  // Once more to metres: the numbers a single conversion gives.
  Switch(w.optMeters(), true, true);
  for (const Length& l : lengths) {
    EXPECT_FLOAT_EQ(*l.slot, l.metres) << l.typed;
    EXPECT_EQ(l.grid->TextMatrix(l.row, l.col), l.shownInMetres) << l.typed;
  }
  EXPECT_FLOAT_EQ(h.job.ALT, 304.8f);
}

// A number typed while in metres is converted from what was typed.
TEST_F(RoundTrips, ANumberTypedBetweenConversionsIsTheNewOrigin) {
  MainWindow& w = h.w();
  w.grdR()->SetTextMatrix(1, 2, "80");
  h.job.Receptor(1).XR = 80;
  Switch(w.optFeet(), true, true);
  EXPECT_FLOAT_EQ(h.job.Receptor(1).XR, 262.46719f);  // 80 / 0.3048
  w.grdR()->SetTextMatrix(1, 2, "100");             // typed in feet
  h.job.Receptor(1).XR = 100;
  Switch(w.optMeters(), true, true);
  EXPECT_FLOAT_EQ(h.job.Receptor(1).XR, 30.48f);
  Switch(w.optFeet(), true, true);
  EXPECT_EQ(h.job.Receptor(1).XR, 100.0f);
}

// Unused receptor rows show 1.8 m or 5.9 ft, whether the numbers are
// converted or only relabelled; a used row's height is the user's.
TEST_F(RoundTrips, DefaultHeightsOfUnusedRowsFollowTheUnit) {
  MainWindow& w = h.w();
  w.grdR()->SetTextMatrix(1, 2, "10");
  w.grdR()->SetTextMatrix(1, 3, "10");
  h.job.Receptor(1).XR = h.job.Receptor(1).YR = 10;
  struct Step {
    QRadioButton* option;
    bool convert;
    const char* unusedHeight;
    float unusedSlot;
    const char* usedHeight;
  };
  const Step steps[] = {
      {w.optFeet(), false, "5.9", 5.9f, "1.8"},   // relabelled: row 1 keeps its 1.8
      {w.optMeters(), false, "1.8", 1.8f, "1.8"},
      {w.optFeet(), true, "5.9", 5.9f, "5.9"},    // converted: 1.8 / 0.3048 = 5.9055
      {w.optMeters(), true, "1.8", 1.8f, "1.8"},
  };
  for (const Step& s : steps) {
    Switch(s.option, true, s.convert);
    EXPECT_EQ(w.grdR()->TextMatrix(2, 4), s.unusedHeight);
    EXPECT_EQ(w.grdR()->TextMatrix(20, 4), s.unusedHeight);
    EXPECT_FLOAT_EQ(h.job.Receptor(2).ZR, s.unusedSlot);
    EXPECT_EQ(w.grdR()->TextMatrix(1, 4), s.usedHeight);
  }
}

}  // namespace
}  // namespace zph::testing
