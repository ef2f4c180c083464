// Shared pieces of the report sections: the context every section prints
// through, and the small labels several tables use. Internal to the report.
//
// A record in the layouts is written as "n blanks, text, ...", where the
// first of the n blanks is the record's control character (a new line);
// Lead(n) opens such a record.
#pragma once

#include <array>
#include <string_view>

#include <functional>

#include "model/state/state.h"
#include "model/state/task_runner.h"
#include "model/report/record_writer.h"

namespace kestrel::report {

inline constexpr int kBodyLines = 45;  // lines of a page below its header

// What a section reads, and the page state it may advance.
struct Context {
  RecordWriter& out;
  const Job& job;
  const Run& run;
  const Results& results;
  ReportState& state;
  int linesLeft = kBodyLines;
  int variableLines = 0;  // of the section being printed; a section may change it
  // A section longer than a page body runs across pages: when spilling,
  // every record is counted and a full page gets a fresh page header.
  bool spilling = false;
  int spillLeft = 0;
  // Where the rows of a long table may be formatted side by side (null: in turn).
  const TaskRunner* tasks = nullptr;

  void Emit(const Line& line);
  void Emit(std::string_view record);  // a record made before, control character first
  void Empty();
  void NewPage();  // page header, fresh body, continuation flag set
};

Line Lead(int blanks);
// Rows 0..rows-1 of a table, each made by make(i, row) from a blank record,
// emitted in order; a long table's rows are made side by side. `before(i)`
// and `after(i)`, when given, emit what stands before and after row i.
void EmitRows(Context& c, int rows, const std::function<void(int i, Line& row)>& make,
              const std::function<void(int i)>& before = nullptr, const std::function<void(int i)>& after = nullptr);
char LinkLetter(int link);          // 0 -> 'A'
char ClassLetter(int clas);         // 1 -> 'A'
std::string_view TypeLabel(int type);  // 1 -> "AG"
// The receptor label: " 1. RECPT  1", or " 1. NAME    " when RNAMEF is 1.
Line& ReceptorLabel(Line& line, const Job& job, int receptor);
// The two-letter link label column: "  A.  LINK A      *" or "  A. NAME12 *".
Line& LinkLabel(Line& line, const Job& job, int link);

// A large job widens the fields its counts outgrow, and only those:
// receptor numbers past 99 take as many digits as NRECP has (the receptor
// label column grows by ReceptorWiden), links past the 26th are numbered
// instead of lettered (a 4-digit number where the letter stood; a named link
// label grows by LinkWiden), run numbers of a group past 99 take as many
// digits as the group's count.
int ReceptorWiden(const Job& job);
bool NumberedLinks(const Job& job);
int LinkWiden(const Job& job);
int RunDigits(const ReportState& state);
// Page numbers take 3 digits; a large job's pages past 999 as many as they need.
int PageDigits(const Job& job, int page);
// The link's letter in a column `width` wide (at least 5 when numbered): the
// letter after `before` blanks, or the number right-aligned in 4 and blanks.
Line& LinkMark(Line& line, const Job& job, int link, int before, int width);

bool IsWorstCase(const ReportState& state);  // report type 3
bool IsHybrid(const ReportState& state);     // report type 4
bool IsMultiRun(const ReportState& state);   // report type 2 or 4

// Section printers, each in the file named after its concept.
void CanyonPage(Context& c);
bool CanyonPageDue(const Job& job, const Results& results, const ReportState& state);

void SiteVariables(Context& c);          // standard and worst case, both pollutant forms
void SiteVariablesMultiRun(Context& c);
void LinkVariables(Context& c);
void LinkVariablesContinued(Context& c);

void ReceptorLocations(Context& c);   // with the results column for one link
void ModelResults(Context& c);        // first block of link columns
void ModelResultsContinued(Context& c);  // the links past the first block
// A large job's links past the first block go in blocks of ten columns; a
// classic job's in one.
inline constexpr int kLinksPerBlock = 10;
int ContinuedBlockLinks(const Job& job, int first);
void MultiRunAverages(Context& c);

void Meteorology(Context& c);
void LinkGeometry(Context& c);
void Emissions(Context& c, int firstLink);  // links firstLink.. (0 or 10), up to 10

// The layout of one report: its number (1 to 8) and the fixed and variable
// lines of its six sections, after the adjustments.
enum class LayoutKind { kStandard, kMultiRun, kWorstCase };
struct Layout {
  int number = 1;
  LayoutKind kind = LayoutKind::kStandard;
  std::array<int, 6> fixed{};
  std::array<int, 6> variable{};
};
Layout ChooseLayout(const Job& job, const ReportState& state);

}  // namespace kestrel::report
