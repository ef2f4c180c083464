// Reads back what a report prints for each receptor, straight from the
// report's text: one entry per report (a report opens with its site
// variables), with the receptor names, coordinates, concentrations,
// bearings and link columns as printed. The tests check results files
// against these texts.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/model/report_test_support.h"

namespace kestrel::testing {

// The columns stay text, so a value such as "****" or ".0" survives unchanged. A column that the
// table does not print, such as the bearing in a standard report, stays empty.
struct PrintedReceptor {
  std::string name;
  std::vector<std::string> xyz;    // as printed
  std::string concentration, bearing;
  std::vector<std::string> links;  // the link columns, in link order (absent for one link)
};

struct PrintedReport {
  std::string runLine;  // the page header's RUN: text
  bool worstCase = false, group = false;
  std::vector<PrintedReceptor> receptors;
  // Takes an index from 0 and grows the list when needed. A later call that grows it again can
  // move the entries, so the returned reference should not be kept across calls.
  PrintedReceptor& Receptor(std::size_t i) {
    if (receptors.size() <= i) receptors.resize(i + 1);
    return receptors[i];
  }
};

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

inline std::string TrimBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Gives one part more than there are separators, empty ones included: "a*b*" becomes "a", "b" and
// "". Even an empty string yields one part, so the first part can be read without a check.
inline std::vector<std::string> SplitAt(const std::string& s, char c) {
  std::vector<std::string> parts(1);
  for (char ch : s) {
    if (ch == c)
      parts.emplace_back();
    else
      parts.back() += ch;
  }
  return parts;
}

// Walks the records as a small state machine: a section heading selects the table, a row of dashes
// under it switches data rows on, and the first record that is not a numbered row switches them
// off. Rows fill the newest report, and later tables add to the receptors that earlier ones
// created.
inline std::vector<PrintedReport> ParsePrintedReports(const std::string& bytes) {
  enum class Table { kNone, kLocations, kOneLinkResults, kOneLinkWorst, kResults, kWorstResults, kMore, kAverages };
  std::vector<PrintedReport> reports;
  std::string section, runLine, lettersRow;
  Table table = Table::kNone;
  bool rows = false;
  // Captures the receptor number and the rest: " 1. RECPT  1 *   7.5 *   .0" gives 1 and the text
  // from the name on.
  static const std::regex kRow(R"(^ ?\s*(\d+)\. (.*)$)");
  for (std::string line : SplitRecords(bytes)) {
    if (line.rfind("\f\b \r", 0) == 0) line = line.substr(4);
    std::smatch m;
    if (rows && std::regex_match(line, m, kRow) && !reports.empty()) {
      const std::size_t i = std::stoul(m[1]) - 1;
      const std::vector<std::string> fields = SplitAt(m[2].str(), '*');
      PrintedReceptor& r = reports.back().Receptor(i);
      r.name = TrimBlanks(fields[0]);
      // A missing column gives an empty list, so the at(0) calls below throw on a malformed row
      // instead of leaving a blank value behind.
      const auto field = [&](std::size_t k) { return k < fields.size() ? Words(fields[k]) : std::vector<std::string>{}; };
      switch (table) {
        case Table::kLocations: r.xyz = field(1); break;
        case Table::kOneLinkResults: r.xyz = field(1); r.concentration = field(2).at(0); break;
        case Table::kOneLinkWorst:
          r.xyz = field(1); r.bearing = field(2).at(0); r.concentration = field(3).at(0); break;
        case Table::kAverages: r.xyz = field(1); r.concentration = field(2).at(0); break;
        case Table::kResults: r.concentration = field(1).at(0); r.links = field(2); break;
        case Table::kWorstResults:
          r.bearing = field(1).at(0); r.concentration = field(2).at(0); r.links = field(3); break;
        case Table::kMore:
          // Appends, because the receptor already holds the links of the earlier blocks: 27 links
          // arrive as 10, 10 and 7.
          for (const std::string& v : field(1)) r.links.push_back(v);
          break;
        case Table::kNone: break;
      }
      continue;
    }
    rows = false;
    // A page header or the canyon page drops the current table, so numbered rows there are not
    // taken for results until a new heading selects a table.
    if (line.find("KESTREL: MERIDIONAL") != std::string::npos || line.find("CANYON/BLUFF  RECEPTOR") != std::string::npos) {
      section.clear();
      table = Table::kNone;
    }
    if (line.find("RUN: ") != std::string::npos) runLine = TrimBlanks(line.substr(line.find("RUN: ") + 5));
    if (std::regex_search(line, std::regex(R"(^\s+(I|II|III|IV|V)\.\s)"))) {
      section = TrimBlanks(line);
      // The run line comes from the page header above this heading, so it is held in runLine until
      // the report's entry exists.
      if (section.find("SITE VARIABLES") != std::string::npos) {
        reports.emplace_back();
        reports.back().runLine = runLine;
        reports.back().group = runLine.find("MULTI-RUN") != std::string::npos;
      }
      if (section.find("WORST CASE") != std::string::npos) reports.back().worstCase = true;
      table = Table::kNone;
      // The order matters, since the longer headings contain the shorter ones: "RECEPTOR LOCATIONS
      // AND MODEL RESULTS (WORST" would also match each of the three later tests on its parts.
      if (section.find("MULTI-RUN AVERAGE") != std::string::npos) table = Table::kAverages;
      else if (section.find("RECEPTOR LOCATIONS AND MODEL RESULTS (WORST") != std::string::npos) table = Table::kOneLinkWorst;
      else if (section.find("RECEPTOR LOCATIONS AND MODEL RESULTS") != std::string::npos) table = Table::kOneLinkResults;
      else if (section.find("RECEPTOR LOCATIONS") != std::string::npos) table = Table::kLocations;
      else if (section.find("MODEL RESULTS (WORST") != std::string::npos) table = Table::kWorstResults;
      else if (section.find("MODEL RESULTS") != std::string::npos) table = Table::kResults;
    }
    if (line.find("RECEPTOR") != std::string::npos && line.find('*') != std::string::npos) lettersRow = line;
    // Tables that are not read keep kNone, so their dashes do not enable rows. This keeps out
    // numbered link rows such as "27. LINK   27", which have the same form as receptor rows.
    if (TrimBlanks(line).rfind("---", 0) == 0 && table != Table::kNone) {
      // A block of link columns past the first has a letters row of letters only.
      if ((table == Table::kResults || table == Table::kWorstResults || table == Table::kMore) &&
          lettersRow.find("(PPM)") == std::string::npos)
        table = Table::kMore;
      rows = true;
    }
  }
  return reports;
}

}  // namespace kestrel::testing
