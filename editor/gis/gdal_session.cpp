/*
 * Registers GDAL's drivers once per process and silences its messages within a scope: each
 * QuietGdal pushes a quiet error handler, and its destructor pops it, so scopes can nest.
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

QuietGdal::QuietGdal() {
  EnsureGdal();
  CPLPushErrorHandler(CPLQuietErrorHandler);
  // Clears any earlier error, which LastError would otherwise report as new.
  CPLErrorReset();
}

QuietGdal::~QuietGdal() { CPLPopErrorHandler(); }

std::string QuietGdal::LastError(const std::string& fallback) {
  const char* message = CPLGetLastErrorMsg();
  if (message == nullptr || *message == '\0') return fallback;
  return message;
}

}  // namespace zph::gis
