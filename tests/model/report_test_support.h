// A small job, run and result set for report tests, and helpers that turn
// the report bytes into records. A record's line end comes before it, so
// splitting the bytes at CR LF gives one element per record; a new-page
// record shows as "\f\b \r" followed by its text.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "model/report/report.h"

namespace kestrel::testing {

inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline std::string Dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }
inline std::string Pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

inline std::vector<std::string> SplitRecords(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      return lines;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
}

inline int IndexOf(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == line) return i;
  return -1;
}

inline int CountPageBreaks(const std::vector<std::string>& lines) {
  int n = 0;
  for (const auto& l : lines)
    if (l.rfind("\f\b \r", 0) == 0) ++n;
  return n;
}

// Links run east from x = 0 to x = 100 at y = 100 j; receptor i stands at
// (10 (i + 1), 20, 1.8).
struct ReportCase {
  Job job;
  Run run;
  Results results;
  ReportState state;

  ReportCase(int links, int receptors, int reportType = 1) {
    job.JOB.Assign("TEST JOB");
    job.POLLUTANT.Assign("CARBON MONOXIDE");
    job.PTYP = 1;
    job.Z0 = 100;
    job.NLINK = links;
    job.NRECP = receptors;
    job.UNITS.Assign("(M) ");
    for (int j = 0; j < links; ++j) {
      Link& l = job.links[j];
      l.TYPE = kAtGrade;
      l.XL1 = 0;
      l.YL1 = 100.0f * j;
      l.XL2 = 100;
      l.YL2 = 100.0f * j;
      l.WL = 30;
      run.VPHL[j] = 1000;
      run.EFL[j] = 10;
    }
    for (int i = 0; i < receptors; ++i) {
      job.receptors[i].XR = 10.0f * (i + 1);
      job.receptors[i].YR = 20;
      job.receptors[i].ZR = 1.8f;
    }
    run.RTYP = reportType;
    run.RUNNAME.Assign("RUN ONE");
    run.U = 1;
    run.BRG = 270;
    run.CLAS = 4;
    run.MIXH = 1000;
    run.SIGTH = 10;
    run.AMB = 3;
    run.TEMP = 25;
    state.reportType = reportType;
    for (std::size_t k = 0; k < state.runNames.size(); ++k) state.runNames[k].Assign("RUN " + std::to_string(k));
  }

  // A run group of n runs closed by run number n.
  void MakeGroup(int n) {
    state.groupRuns = n;
    state.runNumber = n;
    for (int k = 0; k < n; ++k) {
      GroupRun& g = results.groupRuns[k];
      g.U = 1;
      g.BRG = 270;
      g.CLAS = 4;
      g.AMB = 3;
      g.MIXH = 1000;
      g.SIGTH = 10;
      g.TEMP = 25;
      for (int j = 0; j < job.NLINK; ++j) {
        results.groupVPH[j][k] = 1000;
        results.groupEF[j][k] = 10;
      }
    }
  }

  std::string Bytes() {
    std::ostringstream os;
    RecordWriter out(os);
    WriteReport(out, job, run, results, state);
    return os.str();
  }
  std::vector<std::string> Lines() { return SplitRecords(Bytes()); }
};

}  // namespace kestrel::testing
