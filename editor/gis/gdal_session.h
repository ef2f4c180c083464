// One place that registers GDAL's drivers and keeps its messages off the
// terminal: the editor reports GDAL's last error in its own words.
#pragma once

#include <string>

namespace zph::gis {

// Registers every driver once; safe to call from anywhere, any number of times.
void EnsureGdal();

// While alive, GDAL's messages are collected instead of printed.
class QuietGdal {
 public:
  QuietGdal();
  ~QuietGdal();
  QuietGdal(const QuietGdal&) = delete;
  QuietGdal& operator=(const QuietGdal&) = delete;

  // GDAL's last error message, or `fallback` when it said nothing.
  static std::string LastError(const std::string& fallback);
};

}  // namespace zph::gis
