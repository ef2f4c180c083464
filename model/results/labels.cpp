/*
 * Turns a job's codes and blank-padded fields into the words a results file prints. The views
 * returned point at literals, so they outlive the job.
 */
#include "model/results/labels.h"

namespace kestrel::results {

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string_view KindName(ReportKind kind) {
  switch (kind) {
    case ReportKind::kWorstCase: return "worst-case";
    case ReportKind::kMultiRun: return "multi-run";
    case ReportKind::kHybrid: return "hybrid";
    default: return "standard";
  }
}

std::string_view ValueUnit(const Job& job) { return job.PTYP == 4 ? "UG/M**3" : "PPM"; }

std::string_view LengthUnit(const Job& job) { return job.UNITS.view() == "(FT)" ? "ft" : "m"; }

// `base` shifts the generated number only, not the table index: i = 0 with base 9 reads receptor 0
// but gives "RECPT 10".
std::string ReceptorName(const Job& job, int i, int base) {
  if (job.RNAMEF == 1) return Trimmed(job.receptors[i].RNAME.view());
  const int n = base + i + 1;
  return std::string("RECPT ") + (n < 10 ? " " : "") + std::to_string(n);
}

std::string LinkName(const Job& job, int j) {
  if (job.LNAMEF == 1) return Trimmed(job.links[j].LNAME.view());
  // Letters run out at j = 25, "LINK Z"; j = 26 becomes "LINK 27".
  if (j < 26) return std::string("LINK ") + static_cast<char>('A' + j);
  return "LINK " + std::to_string(j + 1);
}

}  // namespace kestrel::results
