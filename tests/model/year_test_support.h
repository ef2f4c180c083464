// Years run through the Kestrel program in a scratch folder: decks and
// meteorology files written for the test, and the CSV files read back as
// rows of named fields.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/model/cli_test_support.h"

namespace kestrel::testing {

using CsvRow = std::map<std::string, std::string>;

// Rows of a CSV text with a header row (RFC 4180 quoting, CR LF or LF).
inline std::vector<CsvRow> ReadCsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (quoted) {
      if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') rows.back().back() += '"', ++k;
      else if (c == '"') quoted = false;
      else rows.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\n') {
      rows.emplace_back(1);
    } else if (c != '\r') {
      rows.back().back() += c;
    }
  }
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  std::vector<CsvRow> named;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    CsvRow row;
    for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c) row[rows[0][c]] = rows[r][c];
    named.push_back(row);
  }
  return named;
}

// A job of one receptor 30 m east of a north-south road whose emission
// factor is 0: every hour's concentration is the hour's background.
inline const char* kBackgroundDeck =
    "Background only\r\n"
    "1Carbon Monoxide\r\n"
    "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0\r\n"
    "Recpt 1\r\n"
    "30.0 0.0 1.8\r\n"
    "Link A\r\n"
    "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0\r\n"
    "11101Base\r\n"
    "1000.0\r\n"
    "0.0\r\n"
    "270.0 1.0 4 1000.0 5.0 0.0 10.0\r\n";

inline const char* kMetHeader =
    "time,wind_speed,wind_direction,stability_class,mixing_height,temperature,background\n";

// One CSV row of neutral meteorology whose background is `value`.
inline std::string BackgroundHour(const std::string& time, const std::string& value) {
  return time + ",2.0,270,4,1000,15," + value + "\n";
}

}  // namespace kestrel::testing

namespace kestrel::testing {

// Generated meteorology of `days` days from 2010-03-06 (a Saturday): winds
// of every speed band, calm and missing hours, every class or the lengths
// they come from, given and missing mixing heights and standard deviations.
enum class MetForm { kSurface, kCsvClass, kCsvLength, kCsvNitrogenDioxide };

inline std::string GeneratedMet(MetForm form, int days) {
  static constexpr const char* kSpeeds[] = {"0.0", "1.2", "2.7", "4.1", "5.6", "999.0", "3.3", "7.2", "0.4", "1.9", "6.1"};
  static constexpr const char* kLengths[] = {"-8", "-35", "-150", "1000", "300", "60", "15", "-99999", "9000", "-2.5", "40"};
  static constexpr const char* kClasses[] = {"A", "2", "c", "D", "5", "F", "G", "4", "", "3", "e"};
  std::string met;
  if (form == MetForm::kSurface) met = "  51.50N  0.10W  made for the tests of Kestrel year\n";
  else if (form == MetForm::kCsvClass) met = "time,wind_speed,wind_direction,stability_class,mixing_height,temperature,sigma_theta,background\n";
  else if (form == MetForm::kCsvLength) met = "time,wind_speed,wind_direction,monin_obukhov_length,roughness,mixing_height,temperature\n";
  else met = "time,wind_speed,wind_direction,stability_class,mixing_height,temperature,ozone,no,no2,photolysis_rate\n";
  for (int k = 0; k < days * 24; ++k) {
    const int day = 6 + k / 24, hour = k % 24 + 1;
    const std::string speed = kSpeeds[k % 11];
    const bool calm = speed == "0.0";
    const std::string direction = calm ? "0" : std::to_string((k * 47 + 13) % 360) + (k % 3 == 0 ? ".5" : "");
    char date[32];
    std::snprintf(date, sizeof date, "2010-03-%02dT%02d:00", day, hour);
    const std::string csvSpeed = speed == "999.0" ? "" : speed;
    const std::string height = k % 4 == 0 ? "" : std::to_string(200 + (k * 53) % 1400);
    const std::string celsius = std::to_string(5 + k % 17) + ".25";
    if (form == MetForm::kSurface) {
      char line[256];
      std::snprintf(line, sizeof line, "10 03 %02d %d %02d -5.0 0.25 -9.000 -9.000 %s %d %s %.3f 1.0 0.2 %s %s 10.0 %.2f 2.0 0 0.00 70 1010 5\n",
                    day, 59 + day, hour, k % 5 == 0 ? "-999" : std::to_string(300 + (k * 71) % 1500).c_str(),
                    k % 7 == 0 ? -999 : 150 + (k * 29) % 900, kLengths[k % 11], 0.02 + 0.1 * (k % 5), speed.c_str(),
                    calm ? "0" : (k % 13 == 0 ? "999" : direction.c_str()), 268.0 + 0.5 * (k % 40));
      met += line;
    } else if (form == MetForm::kCsvClass) {
      met += std::string(date) + "," + csvSpeed + "," + direction + "," + kClasses[k % 11] + "," + height + "," + celsius + "," +
             (k % 3 == 0 ? "12.5" : "") + "," + (k % 2 == 0 ? std::to_string(k % 5) + ".5" : "") + "\n";
    } else if (form == MetForm::kCsvLength) {
      const std::string length = std::string(kLengths[k % 11]) == "-99999" ? "" : kLengths[k % 11];
      met += std::string(date) + "," + csvSpeed + "," + direction + "," + length + ",0." + std::to_string(1 + k % 7) + "," +
             height + "," + celsius + "\n";
    } else {
      met += std::string(date) + "," + csvSpeed + "," + direction + "," + kClasses[(k + 3) % 11] + "," + height + "," + celsius +
             ",0.0" + std::to_string(2 + k % 6) + ",0.0" + std::to_string(1 + k % 4) + ",0.0" + std::to_string(1 + k % 5) +
             ",0.00" + std::to_string(1 + k % 9) + "\n";
    }
  }
  return met;
}

// The first `lines` lines of a deck (its job part and first run).
inline std::string FirstLines(const std::string& deck, int lines) {
  std::size_t end = 0;
  for (int k = 0; k < lines; ++k) end = deck.find('\n', end) + 1;
  return deck.substr(0, end);
}

}  // namespace kestrel::testing
