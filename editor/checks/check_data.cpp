/*
 * Judges a typed text against one table of rules, found by variable key. CheckDataMessage turns
 * the text into a number, refuses what is not numeric or does not fit a 32-bit real, and then asks
 * the key's rule, which yields a message or nothing. CheckData wraps it with the job's scale and a
 * message box, while IsCheckKey only asks whether the table has the key.
 */
#include "editor/checks/check_data.h"

#include <cfloat>
#include <cmath>

#include "editor/jobfile/typed_numbers.h"

namespace zph {
namespace {

// One row of the table. Each test takes the same three arguments, though most ignore the unit and
// the width, so that a single pointer type serves them all; the lambdas must therefore capture
// nothing.
struct Rule {
  const char* key;
  bool (*accepts)(double v, bool metres, double refWL);
  const char* metresMessage;
  const char* feetMessage;  // nullptr: the same in both units
};

// Keys without bounds still need a row with this test, or IsCheckKey would not know them. It never
// refuses, which is why their rows can leave both messages null.
bool AnyNumber(double, bool, double) { return true; }

// Only HL and WL change their bounds with the unit; STPL changes just the wording. MIXW depends on
// another value, the link's mixing zone width: with a width of 30, 0 and 15 pass and 14 is
// refused. Values the model divides by must be above 0, so there an empty text, counting as 0, is
// refused. The whole-number tests compare with floor, so 2.5 fails under NCYC.
const Rule kRules[] = {
    // Positions, and the temperature: any number.
    {"XL1", AnyNumber, nullptr, nullptr},
    {"YL1", AnyNumber, nullptr, nullptr},
    {"XL2", AnyNumber, nullptr, nullptr},
    {"YL2", AnyNumber, nullptr, nullptr},
    {"XR", AnyNumber, nullptr, nullptr},
    {"YR", AnyNumber, nullptr, nullptr},
    {"ZR", AnyNumber, nullptr, nullptr},
    {"TEMP", AnyNumber, nullptr, nullptr},
    {"ALT", [](double v, bool, double) { return v >= 0; },
     "Altitude must be greater than or equal to 0", nullptr},
    {"VPHL", [](double v, bool, double) { return v >= 0; },
     "Traffic Volume must be greater than or equal to 0", nullptr},
    {"EFL", [](double v, bool, double) { return v >= 0; },
     "Emission Factor must be greater than or equal to 0", nullptr},
    {"HL", [](double v, bool m, double) { return m ? v >= -10 && v <= 10 : v >= -32.81 && v <= 32.81; },
     "Link Height must be between -10 and 10 m", "Link Height must be between -32.81 and 32.81 ft"},
    {"WL", [](double v, bool m, double) { return m ? v >= 10 : v >= 32.81; },
     "Mixing Zone Width must be greater than 10 m", "Mixing Zone Width must be greater than 32.81 ft"},
    {"MIXW", [](double v, bool, double wl) { return v == 0 || v >= wl / 2; },
     "Canyon/Bluff Mixing Width must be greater than one half Mixing Zone Width", nullptr},
    {"U", [](double v, bool, double) { return v >= 0.5; },
     "Wind Speed must be greater than 0.5 m/s", nullptr},
    {"BRG", [](double v, bool, double) { return v >= 0 && v <= 360; },
     "Wind Direction must be between 0 and 360 degrees", nullptr},
    {"SIGTH", [](double v, bool, double) { return v >= 5 && v <= 60; },
     "Wind Direction Standard Deviation must be between 5 and 60 degrees", nullptr},
    {"CLAS", [](double v, bool, double) { return v >= 1 && v <= 7; },
     "Atmospheric Stability Class must be an integer between 1 and 7", nullptr},
    {"MIXH", [](double v, bool, double) { return v >= 5; },
     "Mixing Height must be greater than 5 m", nullptr},
    {"AMB", [](double v, bool, double) { return v >= 0; },
     "Ambient Concentration must be greater than or equal to 0 ppm", nullptr},
    // The pollutant.
    {"MOLWT", [](double v, bool, double) { return v > 0; },
     "Molecular Weight must be greater than 0 g/mol", nullptr},
    {"VS", [](double v, bool, double) { return v >= 0; },
     "Settling Velocity must be greater than or equal to 0 cm/s", nullptr},
    {"VD", [](double v, bool, double) { return v >= 0; },
     "Deposition Velocity must be greater than or equal to 0 cm/s", nullptr},
    // Intersection approaches: the model divides by the times and the speed.
    {"STPL", [](double v, bool, double) { return v >= 0; },
     "Stop Line Distance must be greater than or equal to 0 m", "Stop Line Distance must be greater than or equal to 0 ft"},
    {"DCLT", [](double v, bool, double) { return v > 0; },
     "Deceleration Time must be greater than 0 s", nullptr},
    {"ACCT", [](double v, bool, double) { return v > 0; },
     "Acceleration Time must be greater than 0 s", nullptr},
    {"SPD", [](double v, bool, double) { return v > 0; },
     "Approach Speed must be greater than 0 mph", nullptr},
    {"NCYC", [](double v, bool, double) { return v >= 1 && v <= 32767 && v == std::floor(v); },
     "Vehicles per Cycle must be a whole number from 1 to 32767", nullptr},
    {"NDLA", [](double v, bool, double) { return v >= 0 && v <= 32767 && v == std::floor(v); },
     "Vehicles Queued must be a whole number from 0 to 32767", nullptr},
    {"VPHO", [](double v, bool, double) { return v >= 0; },
     "Volume Past the Stop Line must be greater than or equal to 0 vph", nullptr},
    {"EFI", [](double v, bool, double) { return v >= 0; },
     "Idle Emission Factor must be greater than or equal to 0 g/min", nullptr},
    {"IDT1", [](double v, bool, double) { return v >= 0; },
     "Idle Time at the Stop Line must be greater than or equal to 0 s", nullptr},
    {"IDT2", [](double v, bool, double) { return v >= 0; },
     "Idle Time at the Queue End must be greater than or equal to 0 s", nullptr},
    {"RTYP", [](double v, bool, double) { return v == 1 || v == 2 || v == 3 || v == 4 || v == 9; },
     "Run Type Code must be 1 (standard), 2 (multi-run), 3 (worst case), 4 (hybrid) or 9 (last run of a group)",
     nullptr},
    // Nitrogen dioxide chemistry.
    {"O3", [](double v, bool, double) { return v >= 0; },
     "Ambient Ozone must be greater than or equal to 0 ppm", nullptr},
    {"NO", [](double v, bool, double) { return v >= 0; },
     "Ambient Nitric Oxide must be greater than or equal to 0 ppm", nullptr},
    {"NO2", [](double v, bool, double) { return v >= 0; },
     "Ambient Nitrogen Dioxide must be greater than or equal to 0 ppm", nullptr},
    {"KR", [](double v, bool, double) { return v >= 0; },
     "NO2 Photolysis Rate must be greater than or equal to 0 1/s", nullptr},
};

}  // namespace

std::optional<QString> CheckDataMessage(const QString& value, const QString& key, float scale,
                                        float varRefWL) {
  const std::string text = value.toLatin1().toStdString();
  const QString notNumeric = QStringLiteral("Only numeric data is allowed here");
  // An empty text skips the numeric test and goes on as 0, so the rule decides: it passes under
  // MIXW but is refused under WL, whose smallest width is 10 m.
  if (!text.empty() && !IsNumericText(text)) return notNumeric;
  // The range test that follows is written as a negated comparison so that a NaN, for which every
  // comparison is false, is refused along with numbers such as 1e39, which is beyond the largest
  // float of about 3.4e38.
  const double v = LeadingNumber(text);
  // Every value is held as a 32-bit real; one beyond its range cannot be kept.
  if (!(std::fabs(v) <= FLT_MAX)) return notNumeric;
  // An exact comparison: any other scale, however close to 1, selects feet. A link height of 15 is
  // refused in metres but passes in feet, where the limit is 32.81.
  const bool metres = scale == 1.0f;
  // The first row with the key decides, so a second row for the same key would have no effect.
  for (const Rule& rule : kRules) {
    if (key != QLatin1String(rule.key)) continue;
    if (rule.accepts(v, metres, varRefWL)) return std::nullopt;
    return QString::fromLatin1(!metres && rule.feetMessage ? rule.feetMessage : rule.metresMessage);
  }
  // A key without a row has no bounds, but its text has still passed the numeric and range tests
  // above.
  return std::nullopt;
}

// The comparison is exact and case-sensitive, as in CheckDataMessage, so both agree on which keys
// have a rule.
bool IsCheckKey(const QString& key) {
  for (const Rule& rule : kRules)
    if (key == QLatin1String(rule.key)) return true;
  return false;
}

// Neither the job nor the value is changed here; after false the caller still holds the refused
// text and must decide what to do with it. A MIXW value needs varRefWL, since with the default of
// 0 every value from 0 up would pass.
bool CheckData(Platform& platform, const JobModel& job, const QString& title, const QString& value,
               const QString& key, float varRefWL) {
  const auto message = CheckDataMessage(value, key, job.SCALE, varRefWL);
  if (!message) return true;
  platform.MsgBox(*message, title, MsgButtons::OK, MsgIcon::Exclamation);
  return false;
}

}  // namespace zph
