// The report of one run or run group: the layout its type and link count
// select, and the page fitting that breaks pages between sections.
#include "model/report/report.h"

#include <algorithm>

#include "model/report/report_context.h"

namespace kestrel {
namespace report {

void Context::Emit(const Line& line) { Emit(line.view()); }

// Only a spilling section is counted record by record and broken here. Otherwise WriteReport has
// already made room and deducts the lines afterwards. The page header goes straight to `out`, so
// it does not use up body lines.
void Context::Emit(std::string_view record) {
  if (spilling) {
    if (spillLeft <= 0) NewPage();
    --spillLeft;
  }
  out.Write(record);
}

// Goes through Emit so that an empty line counts against the page while a section spills;
// out.Empty() would escape the count.
void Context::Empty() { Emit(Line()); }

// Resets both counters, since a break can come between sections (linesLeft) or inside a spilling
// one (spillLeft).
void Context::NewPage() {
  PageHeader(out, job, run, state);
  linesLeft = kBodyLines;
  spillLeft = kBodyLines;
  state.continuation = true;
}

// `make` gets only the row number and a Line of its own, and the text is copied out because that
// Line ends with the callback. `before` and `after` may be empty. A page break caused by row i
// falls after whatever before(i) wrote.
void EmitRows(Context& c, int rows, const std::function<void(int, Line&)>& make,
              const std::function<void(int)>& before, const std::function<void(int)>& after) {
  MadeInOrder<std::string>(
      c.tasks, rows,
      [&make](int i, std::string& text) {
        Line row;
        make(i, row);
        text = row.view();
      },
      [&](int i, const std::string& text) {
        if (before) before(i);
        c.Emit(text);
        if (after) after(i);
      });
}

// `blanks` includes the control character, which is not printed: Lead(16) prints 15 blanks and the
// text starts in column 16.
Line Lead(int blanks) {
  Line line(' ');
  line.Blanks(blanks - 1);
  return line;
}

char LinkLetter(int link) { return static_cast<char>('A' + link); }

char ClassLetter(int clas) { return clas >= 1 && clas <= 7 ? static_cast<char>('A' + clas - 1) : ' '; }

// An unknown type gives two blanks, as wide as a label, so the columns after it stay in place.
std::string_view TypeLabel(int type) {
  static constexpr std::string_view kLabels[] = {"AG", "DP", "FL", "BG", "PK", "IN"};
  return type >= 1 && type <= 6 ? kLabels[type - 1] : std::string_view{"  "};
}

namespace {

int Digits(int n) {
  int d = 1;
  for (; n >= 10; n /= 10) ++d;
  return d;
}

int ReceptorDigits(const Job& job) { return job.large ? std::max(2, Digits(job.NRECP)) : 2; }

}  // namespace

// The default receptor label prints the number twice, so each digit beyond two widens it by two
// columns: 1000 receptors in a large job give 2 * (4 - 2) = 4.
int ReceptorWiden(const Job& job) { return 2 * (ReceptorDigits(job) - 2); }
bool NumberedLinks(const Job& job) { return job.large && job.NLINK > 26; }
// A four-column number in place of one letter makes a named label 3 wider. Unnamed labels need
// nothing, as both forms in LinkLabel come to 17 columns.
int LinkWiden(const Job& job) { return NumberedLinks(job) && job.LNAMEF == 1 ? 3 : 0; }
int RunDigits(const ReportState& state) { return std::max(2, Digits(state.groupRuns)); }
int PageDigits(const Job& job, int page) { return job.large ? std::max(3, Digits(page)) : 3; }

// Fills exactly `width` columns in both forms, which needs a width of at least 4 for a number and
// before + 1 for a letter. A numbered mark ignores `before`.
Line& LinkMark(Line& line, const Job& job, int link, int before, int width) {
  if (NumberedLinks(job)) return line.I(link + 1, 4).Blanks(width - 4);
  const char letter = LinkLetter(link);
  return line.Blanks(before).Text(std::string_view(&letter, 1)).Blanks(width - before - 1);
}

Line& ReceptorLabel(Line& line, const Job& job, int receptor) {
  const int digits = ReceptorDigits(job);
  line.I(receptor + 1, digits);
  // The blanks after the name stand in for the second number of the default label, so both forms
  // widen by what ReceptorWiden says.
  if (job.RNAMEF == 1) return line.Text(". ").Text(job.receptors[receptor].RNAME.view()).Blanks(digits - 2);
  return line.Text(". RECPT ").I(receptor + 1, digits);
}

Line& LinkLabel(Line& line, const Job& job, int link) {
  if (NumberedLinks(job)) {
    line.I(link + 1, 4);
    if (job.LNAMEF == 1) return line.Text(". ").Text(job.links[link].LNAME.view()).Text(" *");
    return line.Text(". LINK ").I(link + 1, 4).Text(" *");
  }
  const char letter = LinkLetter(link);
  line.Text(std::string_view(&letter, 1));
  if (job.LNAMEF == 1) return line.Text(". ").Text(job.links[link].LNAME.view()).Text(" *");
  return line.Text(".  LINK ").Text(std::string_view(&letter, 1)).Text("      *");
}

bool IsWorstCase(const ReportState& state) { return state.reportType == 3; }
bool IsHybrid(const ReportState& state) { return state.reportType == 4; }
bool IsMultiRun(const ReportState& state) { return state.reportType == 2 || state.reportType == 4; }

namespace {

// A row is a layout number less one, a column a section less one. Each value is the section's line
// count without its variable rows, and 0 leaves the section out. A change to what a section prints
// must be matched here, or the page fitting goes wrong.
constexpr std::array<std::array<int, 6>, 8> kFixedLines = {{
    {9, 7, 8, 7, 8, 0},  // 1 standard, 2 to 10 links
    {9, 7, 8, 7, 8, 8},  // 2 standard, 11 to 20 links
    {9, 7, 8, 8, 0, 0},  // 3 standard, 1 link
    {6, 7, 7, 7, 0, 7},  // 4 multi-run, 1 to 10 links
    {6, 7, 7, 7, 7, 7},  // 5 multi-run, 11 to 20 links
    {9, 7, 8, 7, 8, 0},  // 6 worst case, 2 to 8 links
    {9, 7, 8, 7, 8, 8},  // 7 worst case, 9 to 20 links
    {9, 7, 8, 8, 0, 0},  // 8 worst case, 1 link
}};

int LayoutNumber(LayoutKind kind, int links) {
  switch (kind) {
    case LayoutKind::kMultiRun:
      return links <= 10 ? 4 : 5;
    case LayoutKind::kWorstCase:
      return links <= 1 ? 8 : links <= 8 ? 6 : 7;
    default:
      return links <= 1 ? 3 : links <= 10 ? 1 : 2;
  }
}

// The section numbers must keep the column order of kFixedLines. The second emissions section
// starts at link index 10 and has 0 fixed lines in layout 4, so it is skipped for up to 10 links.
void PrintSection(Context& c, LayoutKind kind, int section) {
  if (kind == LayoutKind::kMultiRun) {
    switch (section) {
      case 1: return SiteVariablesMultiRun(c);
      case 2: return Meteorology(c);
      case 3: return LinkGeometry(c);
      case 4: return Emissions(c, 0);
      case 5: return Emissions(c, 10);
      default: return MultiRunAverages(c);
    }
  }
  switch (section) {
    case 1: return SiteVariables(c);
    case 2: return LinkVariables(c);
    case 3: return LinkVariablesContinued(c);
    case 4: return ReceptorLocations(c);
    case 5: return ModelResults(c);
    default: return ModelResultsContinued(c);
  }
}

}  // namespace

Layout ChooseLayout(const Job& job, const ReportState& state) {
  Layout layout;
  // A hybrid report is laid out as a multi-run.
  const int type = state.reportType == 4 ? 2 : state.reportType;
  layout.kind = type == 2 ? LayoutKind::kMultiRun : type == 3 ? LayoutKind::kWorstCase : LayoutKind::kStandard;
  const int links = job.NLINK;
  const int receptors = job.NRECP;
  const int runs = state.groupRuns;
  layout.number = LayoutNumber(layout.kind, links);
  layout.fixed = kFixedLines[layout.number - 1];
  const bool multi = layout.kind == LayoutKind::kMultiRun;
  if (multi) {
    // Three lines a run for at most 12 runs: 20 runs still count 36 lines.
    const int emissionLines = 3 * std::min(runs, 12);
    layout.variable = {0, runs, links, emissionLines, emissionLines, receptors};
  } else {
    layout.variable = {0, links, links, receptors, receptors, receptors};
    // Each further block of the continued results: its fixed lines and a row per receptor.
    const int first = std::min(links, layout.kind == LayoutKind::kWorstCase ? 8 : 10);
    if (links > first) {
      const int step = ContinuedBlockLinks(job, first);
      // Rounds up, so a part-filled block counts whole. With 25 links, 10 of them in the first
      // results and a step of 10, this is (15 + 9) / 10 = 2 blocks. The first block's fixed lines
      // are already in fixed[5], so only one more set is added.
      const int blocks = (links - first + step - 1) / step;
      layout.variable[5] = blocks * receptors + (blocks - 1) * layout.fixed[5];
    }
  }
  // Zero fixed lines make WriteReport skip the section, whatever its variable count.
  if (!job.hasCanyonLink && job.nIntersections == 0 && !multi) layout.fixed[2] = 0;
  if (multi && job.hasCanyonLink) layout.fixed[2] += 1;
  if (job.PTYP == 2 && !multi) layout.fixed[0] += 4;
  if (job.PTYP == 2 && multi) {
    layout.fixed[1] += 6;
    layout.variable[1] = 2 * runs;
  }
  return layout;
}

}  // namespace report

void WriteReport(RecordWriter& out, const Job& job, const Run& run, const Results& results,
                 ReportState& state, const TaskRunner* tasks) {
  using namespace report;
  Context c{out, job, run, results, state};
  c.tasks = tasks;
  // Has to come before the header: the canyon page ends with its own new-page record, and
  // PageHeader writes none for page 1.
  if (CanyonPageDue(job, results, state)) CanyonPage(c);
  PageHeader(out, job, run, state);
  c.linesLeft = kBodyLines;
  const Layout layout = ChooseLayout(job, state);
  for (int s = 0; s < 6; ++s) {
    const int fixed = layout.fixed[s];
    if (fixed == 0) continue;
    c.variableLines = layout.variable[s];
    const int lines = fixed + c.variableLines;
    // A section longer than a whole page body cannot be moved to a fresh
    // page: it starts where it is and runs across as many pages as it needs.
    const bool spill = lines > kBodyLines;
    if (spill) {
      if (c.linesLeft <= 0) c.NewPage();
      c.spilling = true;
      // Emit counts down from the room left on the current page, so the section fills that page
      // first.
      c.spillLeft = c.linesLeft;
    } else if (lines > c.linesLeft) {
      c.NewPage();
    }
    PrintSection(c, layout.kind, s + 1);
    if (spill) {
      c.spilling = false;
      // After a spill the room left is that of the page the section ended on, not a difference of
      // planned lines.
      c.linesLeft = c.spillLeft;
    } else {
      // Reads c.variableLines again instead of using `lines`, so a count changed through the
      // context while printing is the one deducted.
      c.linesLeft -= fixed + c.variableLines;
    }
  }
}

}  // namespace kestrel
