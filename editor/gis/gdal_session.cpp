/*
 * Registers GDAL's drivers and routes its messages into the innermost living QuietGdal. Each
 * object pushes its handler, remembers the outer collector and restores both when destroyed, so
 * nested objects must end in reverse order, as scopes do.
 */
#include "editor/gis/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace zph::gis {

void EnsureGdal() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

namespace {

// The messages of the innermost QuietGdal, on this thread.
thread_local std::vector<std::string>* gMessages = nullptr;

std::string Lowered(std::string s) {
  // Lowers a leading capital unless another follows: "Unterminated" becomes "unterminated", but
  // "JSON" stays.
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z' && !(s.size() > 1 && s[1] >= 'A' && s[1] <= 'Z')) s[0] = char(s[0] + 32);
  return s;
}

}  // namespace

void QuietGdal::Collect(CPLErr, CPLErrorNum, const char* message) {
  if (gMessages && message && *message) gMessages->emplace_back(message);
}

QuietGdal::QuietGdal() {
  EnsureGdal();
  CPLPushErrorHandler(&QuietGdal::Collect);
  CPLErrorReset();
  outer_ = gMessages;
  gMessages = &messages_;
}

std::string QuietGdal::Why(const std::string& fallback) const {
  for (const std::string& m : messages_) {
    // "At line 1, character 220: Unterminated string"
    if (m.rfind("At line ", 0) == 0) {
      const std::size_t colon = m.find(": ");
      if (colon != std::string::npos)
        return "the file is damaged or cut short " + Lowered(m.substr(0, colon)) + ": " + Lowered(m.substr(colon + 2));
    }
    // "JSON parsing error: continue (at offset 30)"
    const std::size_t at = m.find("(at offset ");
    // 11 is the length of "(at offset ", so the digits up to the bracket remain. The example above
    // becomes "the file is damaged or cut short at byte 30 (JSON parsing error: continue)".
    if (at != std::string::npos)
      return "the file is damaged or cut short at byte " + m.substr(at + 11, m.find(')', at) - at - 11) + " (" +
             Lowered(m.substr(0, at - 1)) + ")";
  }
  std::string all;
  // A message already contained in the text so far is left out, so repeats appear once.
  for (const std::string& m : messages_)
    if (all.find(m) == std::string::npos) all += (all.empty() ? "" : "; ") + m;
  return all.empty() ? fallback : all;
}

QuietGdal::~QuietGdal() {
  gMessages = outer_;
  CPLPopErrorHandler();
}

std::string QuietGdal::LastError(const std::string& fallback) {
  const char* message = CPLGetLastErrorMsg();
  if (message == nullptr || *message == '\0') return fallback;
  return message;
}

}  // namespace zph::gis
