// One place that registers GDAL's drivers and keeps its messages off the
// terminal: the editor reports GDAL's last error in its own words.
#pragma once

#include <cpl_error.h>

#include <string>
#include <vector>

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
  // Why GDAL could not read a file, from every message it gave since this
  // object was made: where a parser says where the file breaks off ("At
  // line 1, character 220: Unterminated string"), that place in words ("the
  // file is damaged or cut short at line 1, character 220: unterminated
  // string"); else its messages, or `fallback` when it said nothing.
  std::string Why(const std::string& fallback) const;

 private:
  static void Collect(CPLErr, CPLErrorNum, const char* message);
  std::vector<std::string> messages_;
  std::vector<std::string>* outer_ = nullptr;
};

}  // namespace zph::gis
