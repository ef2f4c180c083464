// One hour of meteorology turned into the meteorology of a standard run,
// the same rule for both file formats:
//  - calm: a wind speed below 0.5 m/s (a surface file flags calm with 0);
//    the hour is not computed;
//  - missing: a value the hour needs is not given (wind speed, direction,
//    temperature, the class or what it comes from, and for nitrogen dioxide
//    the ozone, NO, NO2 and photolysis rate); not computed either;
//  - the stability class as the file states it, otherwise from L and z0 by
//    Golder's relation (stability_class.h);
//  - the mixing height: the convective one when given and above 0, else the
//    mechanical one when given and above 0, else 1000 m (no lid);
//  - the wind direction's standard deviation as given, else by class:
//    A 25, B 20, C 15, D 10, E 5, F and G 2.5 degrees;
//  - the background as given, else 0.
// Nothing else of the file reaches the run.
#pragma once

#include "model/met/met_hour.h"

namespace kestrel::met {

enum class HourStatus { kComputed, kCalm, kMissing };

inline constexpr float kCalmBelow = 0.5f;      // m/s
inline constexpr float kNoLidHeight = 1000.0f;  // m

struct RunMeteorology {
  HourStatus status = HourStatus::kComputed;
  const char* missing = "";  // kMissing: what the hour lacks ("wind speed")
  float BRG = 0, U = 0;
  int CLAS = 0;
  float MIXH = 0, SIGTH = 0, AMB = 0, TEMP = 0;
  float O3 = 0, NO = 0, NO2 = 0, KR = 0;  // nitrogen dioxide only
};

RunMeteorology ConvertHour(const MetHour& hour, bool nitrogenDioxide);

float MixingHeight(float convective, float mechanical);
float TableSigmaTheta(int CLAS);  // CLAS 1-7

}  // namespace kestrel::met
