// Reading a meteorology file, one hour a line, in either of its two forms,
// told apart by content: a CSV whose header row names a `time` column, or a
// surface file as meteorological preprocessors write it for dispersion
// models (a header line, then one hour a line of blank-separated values).
// Every value is checked as it is read; a value the file marks missing is
// kept as not given (the hour is then counted as missing, not refused).
// Throws LocatedError for anything unreadable, for hours out of order or
// repeated, and for a file with no hour at all.
#pragma once

#include <string>
#include <string_view>

#include "model/met/met_hour.h"

namespace kestrel::met {

// `nitrogenDioxide`: a CSV must have the columns of the chemistry.
MetFile ReadMetFile(std::string_view bytes, const std::string& name, bool nitrogenDioxide);

// The two forms, for a caller that knows which it has.
MetFile ReadSurfaceFile(std::string_view bytes, const std::string& name);
MetFile ReadMetCsv(std::string_view bytes, const std::string& name, bool nitrogenDioxide);

// "surface file" or "CSV".
const char* FormatName(MetFormat format);

}  // namespace kestrel::met
