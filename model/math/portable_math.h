// The elementary functions of the computation, built from IEEE additions,
// multiplications, divisions and square roots only, so that they give the
// same bits on every machine and operating system. The platform's own
// library does not: Windows and Linux differ in the last bits of exp, log and
// pow, and so did the unrounded values of the results files.
//
// Double versions are accurate to a unit or two in the last place (Pow to a
// few units times the size of y log x); float
// versions work in double to within 2^-44 and round once, which gives the
// correctly rounded float in all but rare cases. Arguments are those of the model:
// angles of a few turns at most (larger ones are reduced, less accurately but
// still the same everywhere), positive bases for Pow unless the exponent is
// a whole number.
#pragma once

namespace kestrel::pm {

double Exp(double x);
double Log(double x);
double Pow(double x, double y);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
double Acos(double x);

float Exp(float x);
float Log(float x);
float Pow(float x, float y);
float PowToFloat(double x, double y);  // Pow(x, y) rounded to float, at float cost
// PowToFloat(x, n) for n = 0 .. count - 1 into out, x's logarithm formed once.
void PowToFloatOfWholeNumbers(double x, float* out, int count);
inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }

}  // namespace kestrel::pm
