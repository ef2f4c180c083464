// The time of one hour of meteorology: its calendar date and the hour that
// ends it (1 to 24, local standard time), as surface files and the CSV give
// it. Hours are numbered on one line through the calendar (the serial), so
// that consecutive hours differ by 1 and a gap or a step back shows as any
// other difference.
#pragma once

#include <string>

namespace kestrel::met {

struct HourTime {
  int year = 0, month = 0, day = 0;
  int hour = 0;  // hour ending, 1-24
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // month 1-12
bool IsValidDate(int year, int month, int day);
// Days since 1970-01-01 of a valid date (negative before it).
long long DayNumber(int year, int month, int day);
int DayOfYear(const HourTime& t);  // 1-366
// 0 Monday, ..., 5 Saturday, 6 Sunday.
int Weekday(const HourTime& t);

// Hours since the hour ending 1970-01-01 01; a valid time's serial.
long long HourSerial(const HourTime& t);
HourTime FromSerial(long long serial);

// "2010-07-04 17": the time as every output prints it.
std::string TimeText(const HourTime& t);
// "2010-07-04": the calendar day.
std::string DayText(const HourTime& t);
// "20100704 17": the same in the 12 characters of a deck's run name.
std::string RunNameText(const HourTime& t);

}  // namespace kestrel::met
