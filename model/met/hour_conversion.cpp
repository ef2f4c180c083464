/*
 * Turns one hour as read into the inputs of a run, or into a calm or missing status. ConvertHour
 * tests for calm first, then for each value the run cannot do without, and fills the result only
 * when all are there; the helpers supply the stability class, mixing height and wind spread when
 * the file does not give them.
 */
#include "model/met/hour_conversion.h"

#include "model/met/stability_class.h"

namespace kestrel::met {
namespace {

RunMeteorology Missing(const char* what) {
  RunMeteorology m;
  m.status = HourStatus::kMissing;
  m.missing = what;
  return m;
}

// The class as given, else from L and z0; 0 with what is missing when
// neither can be had.
int ClassOf(const MetHour& h, const char*& missing) {
  if (h.stabilityClass >= 1 && h.stabilityClass <= 7) return h.stabilityClass;
  // Set before the test it belongs to, so that on a return of 0 it names the value that failed.
  // When a class is returned, the caller ignores it.
  missing = "Monin-Obukhov length";
  if (!Given(h.moninObukhovLength) || h.moninObukhovLength == 0) return 0;
  missing = "surface roughness";
  if (!Given(h.roughness) || !(h.roughness > 0)) return 0;
  return GolderClass(h.moninObukhovLength, h.roughness);
}

}  // namespace

float MixingHeight(float convective, float mechanical) {
  if (Given(convective) && convective > 0) return convective;
  if (Given(mechanical) && mechanical > 0) return mechanical;
  return kNoLidHeight;
}

float TableSigmaTheta(int CLAS) {
  static constexpr float kDegrees[7] = {25.0f, 20.0f, 15.0f, 10.0f, 5.0f, 2.5f, 2.5f};
  // CLAS must be 1 to 7, as it is used as an index unchecked; ClassOf's 0 must not get here.
  return kDegrees[CLAS - 1];
}

RunMeteorology ConvertHour(const MetHour& h, bool nitrogenDioxide) {
  // Comes before the other checks, so a calm hour without a wind direction counts as calm, not
  // missing. A speed of exactly 0.5 is not calm.
  if (Given(h.windSpeed) && h.windSpeed < kCalmBelow) {
    RunMeteorology m;
    m.status = HourStatus::kCalm;
    return m;
  }
  if (!Given(h.windSpeed)) return Missing("wind speed");
  if (!Given(h.windDirection)) return Missing("wind direction");
  if (!Given(h.temperature)) return Missing("temperature");
  const char* lacking = "";
  const int CLAS = ClassOf(h, lacking);
  if (CLAS == 0) return Missing(lacking);
  // The chemistry's values are asked for only in a nitrogen dioxide run; otherwise their absence
  // does not make an hour missing.
  if (nitrogenDioxide) {
    if (!Given(h.ozone)) return Missing("ozone");
    if (!Given(h.no)) return Missing("NO");
    if (!Given(h.no2)) return Missing("NO2");
    if (!Given(h.photolysisRate)) return Missing("photolysis rate");
  }
  RunMeteorology m;
  m.BRG = h.windDirection;
  m.U = h.windSpeed;
  m.CLAS = CLAS;
  m.MIXH = MixingHeight(h.convectiveHeight, h.mechanicalHeight);
  m.SIGTH = Given(h.sigmaTheta) ? h.sigmaTheta : TableSigmaTheta(CLAS);
  m.TEMP = h.temperature;
  // A background that is not given counts as 0 and does not make the hour missing.
  m.AMB = Given(h.background) ? h.background : 0.0f;
  if (nitrogenDioxide) {
    m.O3 = h.ozone;
    m.NO = h.no;
    m.NO2 = h.no2;
    m.KR = h.photolysisRate;
  }
  return m;
}

}  // namespace kestrel::met
