/*
 * Converts between calendar dates, day numbers from 1970-01-01 and hour serials, and prints times.
 * DayNumber and DateOf are inverses of each other, and HourSerial and FromSerial build on them, so
 * a shift in hours is plain addition on the serial.
 */
#include "model/met/hour_time.h"

#include <cstdio>

namespace kestrel::met {

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  // The month is tested before DaysInMonth uses it as an index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// The civil-from-days relation of the proleptic Gregorian calendar, in eras
// of 400 years (146097 days) that start on 1 March.
long long DayNumber(int year, int month, int day) {
  // January and February belong to the year before, which puts the leap day at the very end of a
  // year.
  const long long y = month <= 2 ? year - 1 : year;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m:
  // April, m = 1, gives 31, and May, m = 2, gives 61.
  const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // The constant is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, era 4 and
  // dayOfEra 135080 give 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

namespace {

void DateOf(long long days, int& year, int& month, int& day) {
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  // Takes out the leap days gathered so far before dividing by 365, so that the last day of a leap
  // year does not spill into the next year.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts from March, so 0-9 are March to December and 10-11 are January and February, which
  // need the year raised by one again.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Division in C++ rounds toward zero, which would put hours before 1970 on the wrong day: -1 / 24
// is 0, while this gives -1.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int DayOfYear(const HourTime& t) {
  return static_cast<int>(DayNumber(t.year, t.month, t.day) - DayNumber(t.year, 1, 1)) + 1;
}

int Weekday(const HourTime& t) {
  // 1970-01-01 was a Thursday.
  const long long d = DayNumber(t.year, t.month, t.day);
  // The remainder is negative for days before 1970, hence the + 7. Day 0 gives 3, Thursday, and
  // day -1 gives 9 % 7 = 2, Wednesday.
  return static_cast<int>(((d % 7) + 7 + 3) % 7);
}

// Hour 24 of one day and hour 1 of the next differ by 1, as any two consecutive hours do.
long long HourSerial(const HourTime& t) { return DayNumber(t.year, t.month, t.day) * 24 + t.hour - 1; }

HourTime FromSerial(long long serial) {
  HourTime t;
  const long long days = FloorDiv(serial, 24);
  DateOf(days, t.year, t.month, t.day);
  // The floored day leaves 0 to 23 here, so the hour is 1 to 24. Serial -1 is day -1, hour 24:
  // 1969-12-31 24.
  t.hour = static_cast<int>(serial - days * 24) + 1;
  return t;
}

std::string TimeText(const HourTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d", t.year, t.month, t.day, t.hour);
  return text;
}

std::string DayText(const HourTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string RunNameText(const HourTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d %02d", t.year, t.month, t.day, t.hour);
  return text;
}

}  // namespace kestrel::met
