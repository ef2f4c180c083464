/*
 * Keeps the table of results formats and answers lookups and help texts from it. A caller finds a
 * row by exact name or by file extension, then calls the row's function pointers to open writers
 * or estimate sizes. The table is constant, so the returned pointers and span stay valid for the
 * whole program.
 */
#include "model/results/formats.h"

#include "model/results/year_file.h"

namespace kestrel::results {

// Each format's writers and size, defined in the format's own files.
std::unique_ptr<ResultsFile> OpenJsonResults(const std::filesystem::path& path, std::string_view deckBytes,
                                             std::string* error, const Placement* placement);
std::unique_ptr<MergedWriter> OpenMergedJson(std::ostream& out);
double JsonHeadBytes(double receptors, double links);
double JsonReportBytes(int runs, double receptors, double links);

// The parameter lists must match the definitions in the format's own files: a different list
// declares another overload, which shows up only when linking.
std::unique_ptr<ResultsFile> OpenCsvResults(const std::filesystem::path& path, std::string_view deckBytes,
                                            std::string* error, const Placement* placement);
std::unique_ptr<MergedWriter> OpenMergedCsv(std::ostream& out);
double CsvHeadBytes(double receptors, double links);
double CsvReportBytes(int runs, double receptors, double links);

std::unique_ptr<YearFile> OpenJsonStatistics(const std::filesystem::path& path, const YearInputs& inputs,
                                             std::string* error);
std::unique_ptr<MergedStatistics> OpenMergedJsonStatistics(std::ostream& out);
std::unique_ptr<YearFile> OpenCsvStatistics(const std::filesystem::path& path, const YearInputs& inputs,
                                            std::string* error);
std::unique_ptr<MergedStatistics> OpenMergedCsvStatistics(std::ostream& out);

namespace {

// Entries are matched to the fields of ResultsFormat by position. Name and extension have the same
// type, so swapping them would still compile. Extensions must be in lower case, and the row order
// is the order in the joined texts.
constexpr ResultsFormat kFormats[] = {
    {"json", ".json", OpenJsonResults, OpenMergedJson, JsonHeadBytes, JsonReportBytes, OpenJsonStatistics,
     OpenMergedJsonStatistics},
    {"csv", ".csv", OpenCsvResults, OpenMergedCsv, CsvHeadBytes, CsvReportBytes, OpenCsvStatistics,
     OpenMergedCsvStatistics},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is folded, so "RUN.JSON" matches ".json" but an upper-case lowerEnd never would.
// The length check keeps the subtraction below from wrapping around.
bool EndsWithFolded(std::string_view text, std::string_view lowerEnd) {
  if (text.size() < lowerEnd.size()) return false;
  const std::string_view end = text.substr(text.size() - lowerEnd.size());
  for (std::size_t i = 0; i < end.size(); ++i)
    if (Lower(end[i]) != lowerEnd[i]) return false;
  return true;
}

}  // namespace

std::span<const ResultsFormat> ResultsFormats() { return kFormats; }

const ResultsFormat* FormatNamed(std::string_view name) {
  for (const ResultsFormat& f : kFormats)
    if (f.name == name) return &f;
  return nullptr;
}

// Compares the end of the whole path, so "a.json.bak" has no format.
const ResultsFormat* FormatOfFile(std::string_view path) {
  for (const ResultsFormat& f : kFormats)
    if (EndsWithFolded(path, f.extension)) return &f;
  return nullptr;
}

std::string FormatNames(std::string_view separator) {
  std::string text;
  // An empty text marks the first row, which gets no separator.
  for (const ResultsFormat& f : kFormats) text.append(text.empty() ? std::string_view() : separator).append(f.name);
  return text;
}

std::string FormatFiles(std::string_view stem, std::string_view separator) {
  std::string text;
  for (const ResultsFormat& f : kFormats)
    text.append(text.empty() ? std::string_view() : separator).append(stem).append(f.extension);
  return text;
}

}  // namespace kestrel::results
