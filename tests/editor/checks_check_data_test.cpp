/*
 * Holds the limits for one typed value and the way a refusal reaches the user. CheckDataMessage
 * judges the text by its key and the length scale, plus the mixing zone width for MIXW, and
 * returns nothing or the exact message. CheckData gives the verdict as a bool, takes the scale
 * from the job and shows the message in a box. IsCheckKey then ties the known keys to the editor's
 * tables.
 */
#include "editor/checks/check_data.h"

#include <gtest/gtest.h>

#include "editor/platform/scripted_platform.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "editor/tables/link_columns.h"
#include "editor/tables/receptor_columns.h"

namespace zph {
namespace {

// kOther is neither metres nor feet, yet it gets the feet limits unconverted: WL 20 at 0.5 is
// refused against 32.81, though 20 * 0.5 would reach 10 m.
constexpr float kMetres = 1.0f, kFeet = 0.3048f, kOther = 0.5f;

TEST(CheckData, EveryRuleAtItsBounds) {
  const char* const numeric = "Only numeric data is allowed here";
  const char* const alt = "Altitude must be greater than or equal to 0";
  const char* const hlM = "Link Height must be between -10 and 10 m";
  // The feet limits are the metre limits converted and rounded, 10 / 0.3048 = 32.808, and apply to
  // the number as typed.
  const char* const hlFt = "Link Height must be between -32.81 and 32.81 ft";
  const char* const wlM = "Mixing Zone Width must be greater than 10 m";
  const char* const wlFt = "Mixing Zone Width must be greater than 32.81 ft";
  const char* const u = "Wind Speed must be greater than 0.5 m/s";
  const char* const brg = "Wind Direction must be between 0 and 360 degrees";
  const char* const sigth = "Wind Direction Standard Deviation must be between 5 and 60 degrees";
  const char* const clas = "Atmospheric Stability Class must be an integer between 1 and 7";
  const char* const mixh = "Mixing Height must be greater than 5 m";
  const char* const amb = "Ambient Concentration must be greater than or equal to 0 ppm";
  // A value on a bound passes, so it is paired with one just past it: WL 10 and 9.99. Empty text
  // counts as 0, which passes where 0 is in range (HL, BRG) and fails where it is not (U, CLAS).
  // Text that is no number gets the numeric message instead of the range message.
  const struct {
    const char* key;
    const char* value;
    float scale;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"ALT", "0", kMetres, nullptr},
      {"ALT", "", kMetres, nullptr},
      {"ALT", "-0.1", kMetres, alt},
      {"ALT", "12abc", kMetres, numeric},
      {"VPHL", "0", kMetres, nullptr},
      {"VPHL", "-1", kMetres, "Traffic Volume must be greater than or equal to 0"},
      {"EFL", "0", kMetres, nullptr},
      {"EFL", "-0.001", kMetres, "Emission Factor must be greater than or equal to 0"},
      {"HL", "-10", kMetres, nullptr},
      {"HL", "10", kMetres, nullptr},
      {"HL", "", kMetres, nullptr},
      {"HL", "10.01", kMetres, hlM},
      {"HL", " 12 ", kMetres, hlM},
      {"HL", "-10.5", kMetres, hlM},
      {"HL", "12", kFeet, nullptr},
      {"HL", "32.81", kFeet, nullptr},
      {"HL", "-32.81", kFeet, nullptr},
      {"HL", "32.82", kFeet, hlFt},
      {"HL", "12", kOther, nullptr},
      {"WL", "10", kMetres, nullptr},
      {"WL", "9.99", kMetres, wlM},
      {"WL", "", kMetres, wlM},
      {"WL", "32.81", kFeet, nullptr},
      {"WL", "20", kFeet, wlFt},
      {"WL", "20", kOther, wlFt},
      {"U", "0.5", kMetres, nullptr},
      {"U", "0.49", kMetres, u},
      {"U", "", kMetres, u},
      {"BRG", "0", kMetres, nullptr},
      {"BRG", "360", kMetres, nullptr},
      {"BRG", "", kMetres, nullptr},
      {"BRG", "361", kMetres, brg},
      {"BRG", "-1", kMetres, brg},
      {"SIGTH", "5", kMetres, nullptr},
      {"SIGTH", "60", kMetres, nullptr},
      {"SIGTH", "4.9", kMetres, sigth},
      {"SIGTH", "60.1", kMetres, sigth},
      {"SIGTH", "", kMetres, sigth},
      {"CLAS", "1", kMetres, nullptr},
      {"CLAS", "7", kMetres, nullptr},
      {"CLAS", "2.5", kMetres, nullptr},
      {"CLAS", "7.5", kMetres, clas},
      {"CLAS", "0", kMetres, clas},
      {"CLAS", "", kMetres, clas},
      {"MIXH", "5", kMetres, nullptr},
      {"MIXH", "1e3", kMetres, nullptr},
      {"MIXH", "4.99", kMetres, mixh},
      {"MIXH", "", kMetres, mixh},
      {"AMB", "0", kMetres, nullptr},
      {"AMB", "", kMetres, nullptr},
      {"AMB", "-0.01", kMetres, amb},
      {"XL1", "-1e6", kMetres, nullptr},
      {"TEMP", "-40", kMetres, nullptr},
      {"ZR", "", kMetres, nullptr},
      {"XR", "abc", kMetres, numeric},
      {"YR", "1e39", kMetres, numeric},  // beyond what a 32-bit real holds
  };
  for (const auto& c : cases) {
    const auto message = CheckDataMessage(c.value, c.key, c.scale);
    if (c.message) {
      // value_or turns a wrongly accepted value into a readable mismatch, where reading the empty
      // optional would be undefined.
      EXPECT_EQ(message.value_or("accepted"), c.message) << c.key << " '" << c.value << "'";
    } else {
      EXPECT_FALSE(message) << c.key << " '" << c.value << "': " << message->toStdString();
    }
  }
}

TEST(CheckData, CanyonWidthAgainstHalfTheMixingZone) {
  const char* const mixw = "Canyon/Bluff Mixing Width must be greater than one half Mixing Zone Width";
  EXPECT_FALSE(CheckDataMessage("0", "MIXW", kMetres, 30));
  EXPECT_FALSE(CheckDataMessage("", "MIXW", kMetres, 30));
  EXPECT_FALSE(CheckDataMessage("15", "MIXW", kMetres, 30));
  EXPECT_EQ(CheckDataMessage("14.9", "MIXW", kMetres, 30), mixw);
  EXPECT_EQ(CheckDataMessage("-1", "MIXW", kMetres, 0), mixw);
}

TEST(CheckData, RejectionIsShownInAnExclamationBox) {
  ScriptedPlatform platform;
  JobModel job;
  EXPECT_TRUE(CheckData(platform, job, "ZPH - Version 1.30", "12", "ALT"));
  EXPECT_TRUE(platform.boxes.empty());
  // 20 would pass in metres, where the limit is 10, so the refusal below shows that the scale was
  // read from the job.
  job.SCALE = kFeet;
  EXPECT_FALSE(CheckData(platform, job, "ZPH - Version 1.30", "20", "WL"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Mixing Zone Width must be greater than 32.81 ft");
  EXPECT_EQ(platform.boxes[0].title, "ZPH - Version 1.30");
  EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::OK);
  EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
}

// A key the check does not know lets any number through unnoticed: every
// column of the grids that holds a number names one it knows.
TEST(CheckData, EveryGridColumnOfANumberNamesAKnownKey) {
  std::vector<const char*> keys;
  for (const LinkColumn& c : kLinkColumns)
    if (c.value) keys.push_back(c.key);
  for (const ReceptorColumn& c : kReceptorColumns)
    if (c.value) keys.push_back(c.key);
  for (const ActivityField& f : kActivityFields) keys.push_back(f.key);
  // A row keeps its number through either value or whole; a row with neither holds no number and
  // is left out.
  for (const ConditionRow& row : kConditionRows)
    if (row.value || row.whole) keys.push_back(row.key);
  for (const char* key : keys) {
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(IsCheckKey(QString::fromLatin1(key))) << key;
  }
  // Without one key that must be refused, an IsCheckKey that returned true for everything would
  // pass the loop.
  EXPECT_FALSE(IsCheckKey(QStringLiteral("XL3")));
}

}  // namespace
}  // namespace zph
