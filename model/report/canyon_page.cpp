// The canyon/bluff page: how each receptor stands to each walled link, so
// the analyst can see which concentrations were omitted or extrapolated.
#include <algorithm>

#include "model/report/report_context.h"

namespace kestrel::report {

bool CanyonPageDue(const Job& job, const Results& results, const ReportState& state) {
  return job.hasCanyonLink && results.anyCanyonMark && state.runNumber <= 1;
}

namespace {

constexpr std::string_view kNote[] = {
    "NOTE:",
    "COLINEAR LINKS MUST BE ASSIGNED COMPATIBLE CANYON/BLUFF",
    "WALL SPECIFICATIONS.  THE MODEL CANNOT ACCURATELY HANDLE",
    "TRANSITIONS FROM CANYON/BLUFF LINKS TO FLAT TERRAIN, NOR",
    "CONVERGING OR DIVERGING WALLS.  MODEL RESULTS ARE BASED",
    "ON THE FOLLOWING:",
};

struct LegendEntry {
  std::string_view mark;
  std::array<std::string_view, 3> text;
};

constexpr LegendEntry kLegend[] = {
    {"(O) - OMITTED. ",
     {"WARNING! RECEPTOR IS OUTSIDE OF LINK WALL OR EXTENTION OF",
      "WALL. CONCENTRATION FOR THIS LINK AT THIS RECEPTOR HAS   ", "BEEN SET TO 0."}},
    {"(X) - EXTENDED.",
     {"CAUTION. CALCULATIONS ASSUME EXTENTION OF LINK WALL(S) TO",
      "RECEPTOR. CHECK YOUR GEOMETRY TO VERIFY THAT THIS", "ASSUMPTION IS VALID."}},
    {"(.) - NORMAL.", {"RECEPTOR IS PROPERLY POSITIONED WITHIN CANYON/BLUFF AND", "NO ACTION IS NECESSARY.", ""}},
    {"( ) - N/A", {"NO CANYON/BLUFF CALCULATIONS FOR THIS LINK.", "", ""}},
};

// A mark the computation never set prints as "not applicable".
char Printable(char code) { return code == '\0' ? kCanyonNone : code; }

// The marks of links first..end-1 for every receptor.
void MarkBlock(Context& c, int first, int end, int column) {
  RecordWriter& out = c.out;
  const int w = ReceptorWiden(c.job);
  const int centre = column * (end - first) / 2;
  out.Write(Lead(14 + w).Text("*").Blanks(centre > 2 ? centre - 2 : 0).Text("LINK"));
  Line letters = Lead(3).Text("RECEPTOR   ").Blanks(w).Text("*");
  for (int j = first; j < end; ++j) LinkMark(letters.Blanks(1), c.job, j, 0, column - 1);
  out.Write(letters);
  out.Write(Lead(1).Repeat('-', 13 + w).Text("*").Repeat('-', column * (end - first)));
  for (int i = 0; i < c.job.NRECP; ++i) {
    Line row = Lead(1);
    ReceptorLabel(row, c.job, i).Text(" *");
    for (int j = first; j < end; ++j) {
      const char code = Printable(c.results.canyonCode[i][j]);
      row.Blanks(column - 1).Text(std::string_view(&code, 1));
    }
    out.Write(row);
  }
}

}  // namespace

void CanyonPage(Context& c) {
  RecordWriter& out = c.out;
  const int links = c.job.NLINK;
  out.NewPage();
  for (int i = 0; i < 4; ++i) out.Empty();
  out.Write(Lead(20).Text("CANYON/BLUFF  RECEPTOR-LINK INFORMATION"));
  for (int i = 0; i < 4; ++i) out.Empty();
  for (std::string_view text : kNote) out.Write(Lead(6).Text(text));
  for (int i = 0; i < 3; ++i) out.Empty();

  // Two columns a link; five for numbered links. A large job's links come in
  // blocks of twenty columns, one after the other.
  const int column = NumberedLinks(c.job) ? 5 : 2;
  const int perBlock = c.job.large ? 20 : links;
  for (int first = 0; first < links; first += perBlock) {
    if (first > 0) out.Empty();
    MarkBlock(c, first, std::min(links, first + perBlock), column);
  }

  out.Empty();
  out.Empty();
  bool first = true;
  for (const LegendEntry& entry : kLegend) {
    if (!first) out.Empty();
    first = false;
    out.Write(Lead(5).Text(entry.mark));
    for (std::string_view text : entry.text)
      if (!text.empty()) out.Write(Lead(11).Text(text));
  }
  out.NewPage();
}

}  // namespace kestrel::report
