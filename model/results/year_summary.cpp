/*
 * Prints a year's statistics as a paged text report once the year is finished.
 * YearSummary::Finished builds a Summary for that one call; its constructor settles the decimals,
 * the unit and the label width, and its Write runs the sections in order. The sections hand their
 * title, heading and lines to Pages, which counts the lines left on the page and repeats title and
 * heading after a break. Receptors carry their number in the whole deck, also when the job holds
 * only some of them.
 */
#include "model/results/year_summary.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "model/met/hour_time.h"
#include "model/report/record_writer.h"
#include "model/report/report.h"

namespace kestrel::results {
namespace {

// The body of a page below its header, as in the classic report.
constexpr int kBodyLines = 45;

// A record of `blanks` blanks, the first of them its control character.
Line Lead(int blanks) {
  // Lead(7) adds six blanks to the control character, so its text starts at the eighth character.
  Line line(' ');
  line.Blanks(blanks - 1);
  return line;
}
using statistics::HourKind;
using statistics::PeriodStatistics;
using statistics::Ranked;
using statistics::YearStatistics;

std::string N(long long value) { return std::to_string(value); }

std::string TimeOf(long long serial) { return met::TimeText(met::FromSerial(serial)); }

// Takes off trailing blanks only; a text of nothing but blanks becomes empty.
std::string Trim(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Pages of 45 body lines under the report's page header; a table broken by
// a page goes on under its title, marked continued, and its heading.
class Pages {
 public:
  Pages(RecordWriter& out, const Job& job, const Run& run) : out_(out), job_(job), run_(run) {}

  // A section's title and its table's heading; starts a page when they and
  // a first row do not fit.
  void Section(std::string title, std::vector<Line> heading) {
    title_ = std::move(title);
    heading_ = std::move(heading);
    // The title, the blank line below it, the heading and one row: a heading of two lines needs 2
    // + 2 + 1 = 5, so with four lines left the section moves to a new page and no heading stands
    // alone at the bottom.
    const int needed = 2 + static_cast<int>(heading_.size()) + 1;
    if (left_ < needed) NewPage();
    Write(Lead(3).Text(title_));
    Write(Line());
    for (const Line& line : heading_) Write(line);
  }
  void Row(const Line& line) {
    // Checked before writing, so a table that ends exactly at the bottom starts no further page.
    // With a two-line heading the title block takes 4 of the 45 lines and leaves 41 for rows.
    if (left_ < 1) {
      NewPage();
      Write(Lead(3).Text(title_).Text(" (CONTINUED)"));
      Write(Line());
      for (const Line& h : heading_) Write(h);
    }
    Write(line);
  }
  void EndSection() {
    // Up to two blank lines part the sections; at the bottom of a page they are left out rather
    // than carried over.
    for (int k = 0; k < 2 && left_ > 0; ++k) Write(Line());
  }
  void Start() { NewPage(); }

 private:
  void NewPage() {
    PageHeader(out_, job_, run_, state_);
    // The page header's own lines are not counted; the 45 lines begin below it.
    left_ = kBodyLines;
  }
  // Body lines must go through here and not straight to out_, or left_ no longer tells where the
  // page ends.
  void Write(const Line& line) {
    out_.Write(line);
    --left_;
  }

  RecordWriter& out_;
  const Job& job_;
  const Run& run_;
  ReportState state_;
  std::string title_;
  std::vector<Line> heading_;
  int left_ = 0;
};

class Summary {
 public:
  Summary(std::ostream& out, const YearSummaryInputs& in, const YearStatistics& s)
      : writer_(out), in_(in), s_(s), run_(PeriodRun(s)), pages_(writer_, in.job, run_) {
    // Type 4 is printed in UG/M**3 with one decimal, type 2 in PPM with three and other types in
    // PPM with two. The same decimals serve values and limits, so the two can be compared by eye.
    decimals_ = in.job.PTYP == 2 ? 3 : in.job.PTYP == 4 ? 1 : 2;
    unit_ = in.job.PTYP == 4 ? "UG/M**3" : "PPM";
    // The width starts at 8, the length of "RECEPTOR", and only grows, so the `labelWidth_ - 8`
    // blanks in the headings are never negative.
    for (int i = 0; i < in.job.NRECP; ++i) labelWidth_ = std::max(labelWidth_, static_cast<int>(Label(i).size()));
  }

  void Write() {
    pages_.Start();
    Meteorology();
    const int years = static_cast<int>(s_.years().size());
    // A file of one year has the same figures for the whole and for the year, so they are printed
    // once, under the year's title. The list of years must not be empty here or in PeriodRun,
    // since both take its front.
    Periods(years > 1 ? "WHOLE FILE" : "YEAR " + std::to_string(s_.years().front().year),
            [](const statistics::ReceptorStatistics& r) -> const PeriodStatistics& { return r.whole; }, true);
    if (years > 1) {
      DesignValues();
      for (int y = 0; y < years; ++y)
        Periods("YEAR " + std::to_string(s_.years()[y].year),
                [y](const statistics::ReceptorStatistics& r) -> const PeriodStatistics& { return r.years[y]; },
                false);
    }
    AboveLimits();
    HoursNotComputed();
    writer_.NewPage();
  }

 private:
  // Static, and given the statistics as an argument, because it runs in the constructor's
  // initialiser list to make run_. The run's name becomes "YEAR 2010" or "2010-2012".
  static Run PeriodRun(const YearStatistics& s) {
    Run run;
    const int first = s.years().front().year, last = s.years().back().year;
    run.RUNNAME.Assign(first == last ? "YEAR " + std::to_string(first)
                                     : std::to_string(first) + "-" + std::to_string(last));
    return run;
  }

  std::string Label(int i) const {
    const int n = in_.receptorBase + i + 1;
    const Job& job = in_.job;
    const std::string name = job.RNAMEF == 1 ? Trim(job.receptors[i].RNAME.view())
                                             : "RECPT " + std::string(n < 10 ? " " : "") + std::to_string(n);
    std::string number = std::to_string(n);
    // Numbers are right-aligned to the width of the deck's receptor count, at least 2, so the
    // names start in one column: in a deck of 250, receptor 7 without a name of its own reads "
    // 7. RECPT  7".
    const int digits = std::max<int>(2, static_cast<int>(std::to_string(in_.deckReceptors).size()));
    number.insert(0, static_cast<std::size_t>(std::max(0, digits - static_cast<int>(number.size()))), ' ');
    return number + ". " + name;
  }
  // Pads the label to the widest one, so the columns after it line up. It appends to the given
  // line and returns it for chaining.
  Line& LabelOf(Line& line, int i) const {
    const std::string label = Label(i);
    return line.Blanks(3).Text(label).Blanks(labelWidth_ - static_cast<int>(label.size()));
  }
  Line& Value(Line& line, float value, int width) const {
    // A missing value is two dashes at the right edge of its column, 7 blanks before them in a
    // width of 9, so a width must be at least 2.
    if (std::isnan(value)) return line.Blanks(width - 2).Text("--");
    return line.R(value, width, decimals_);
  }
  // An entry without a value is passed on as NaN and so prints as dashes, whatever its value field
  // holds.
  Line& Value(Line& line, const Ranked& r, int width) const { return Value(line, r.Has() ? r.value : NAN, width); }
  static Line& Time(Line& line, const Ranked& r, bool day = false) {
    const std::string text = !r.Has() ? "--" : day ? met::DayText(met::FromSerial(r.serial)) : TimeOf(r.serial);
    // Right-aligned in 15 characters: "2010-07-04 17" gets 2 blanks before it, a day such as
    // "2010-07-04" gets 5 and "--" gets 13.
    return line.Blanks(15 - static_cast<int>(text.size())).Text(text);
  }
  std::string LimitText(const statistics::AirQualityLimit& l) const {
    Line value;
    // The number is set in a scratch line to get the same rounding as the tables, then freed of
    // the control character and the leading blanks. A limit of 200 with one decimal becomes "200.0
    // UG/M**3 OVER 1 HOUR".
    value.R(l.value, 10, decimals_);
    std::string text(value.view().substr(1));
    text.erase(0, text.find_first_not_of(' '));
    const char* period = l.period == statistics::AveragingPeriod::kHour         ? "1 HOUR"
                         : l.period == statistics::AveragingPeriod::kEightHours ? "8 HOURS"
                         : l.period == statistics::AveragingPeriod::kDay        ? "24 HOURS (CALENDAR DAY)"
                                                                                : "A CALENDAR YEAR (MEAN)";
    return text + " " + unit_ + " OVER " + period;
  }

  void Meteorology() {
    const statistics::HourCounts& h = s_.hours();
    std::vector<Line> lines;
    lines.push_back(Lead(7).Text("FILE:       ").Text(in_.metName).Text(" (").Text(in_.metFormat).Text(")"));
    // Cut to 100 characters to bound the length of the line; an empty station gets no line at all.
    if (!in_.station.empty()) lines.push_back(Lead(7).Text("STATION:    ").Text(in_.station.substr(0, 100)));
    lines.push_back(Lead(7).Text("PERIOD:     ").Text(TimeOf(s_.firstSerial())).Text(" TO ").Text(TimeOf(s_.lastSerial()))
                        .Text(" (HOUR ENDING, LOCAL STANDARD TIME), ").Text(N(h.All())).Text(" HOURS"));
    lines.push_back(Lead(7).Text("HOURS:      ").Text(N(h.computed)).Text(" COMPUTED, ").Text(N(h.calm)).Text(" CALM, ")
                        .Text(N(h.missing)).Text(" MISSING, ").Text(N(h.dropped)).Text(" DROPPED"));
    lines.push_back(Lead(7).Text("PROFILE:    ").Text(in_.profileName.empty() ? "NONE (THE DECK'S TRAFFIC EVERY HOUR)"
                                                                              : in_.profileName));
    // Says which part of the deck the job holds: base 100 and 50 receptors of a deck of 250 give
    // "50 (101 TO 150 OF 250)".
    lines.push_back(Lead(7).Text("RECEPTORS:  ").Text(N(in_.job.NRECP)).Text(" (").Text(N(in_.receptorBase + 1)).Text(" TO ")
                        .Text(N(in_.receptorBase + in_.job.NRECP)).Text(" OF ").Text(N(in_.deckReceptors))
                        .Text(")   LINKS: ").Text(N(in_.job.NLINK)).Text("   UNIT: ").Text(unit_));
    std::string limits;
    for (const statistics::AirQualityLimit& l : s_.limits()) limits += (limits.empty() ? "" : "; ") + LimitText(l);
    lines.push_back(Lead(7).Text("LIMITS:     ").Text(limits.empty() ? "NONE" : limits));
    pages_.Section("I.  YEAR OF HOURLY METEOROLOGY", {});
    for (const Line& line : lines) pages_.Row(line);
    pages_.EndSection();
  }

  // `of` picks from a receptor the PeriodStatistics to print, the whole file's or one year's, so
  // the same three tables serve both. It must return a reference into the statistics, as the rows
  // keep pointers to its members while they print. `whole` adds the top links, which are kept per
  // receptor and not per year.
  template <class Of>
  void Periods(const std::string& period, Of of, bool whole) {
    const std::string unit = " (" + unit_ + ")";
    pages_.Section("II.  CONCENTRATIONS, " + period + unit,
                   {Line().Blanks(3).Text("RECEPTOR").Blanks(labelWidth_ - 8).Text("        X        Y        Z *")
                        .Text("     MEAN  MAX 1-HR  2ND 1-HR  MAX 8-HR  2ND 8-HR MAX 24-HR 98% 24-HR  98% DMAX"),
                    Line().Blanks(3).Repeat('-', labelWidth_ + 28).Text("*").Repeat('-', 80)});
    for (int i = 0; i < in_.job.NRECP; ++i) {
      const PeriodStatistics& p = of(s_.receptor(i));
      const Receptor& r = in_.job.receptors[i];
      Line line;
      // The widths follow the heading's text: 9 for each coordinate and for the mean, then 10 for
      // each of the seven other values. Change them together.
      LabelOf(line, i).R(r.XR, 9, 1).R(r.YR, 9, 1).R(r.ZR, 9, 1).Text(" *");
      Value(line, p.mean, 9);
      for (const Ranked* v : {&p.max1h, &p.second1h, &p.max8h, &p.second8h, &p.max24h}) Value(line, *v, 10);
      Value(line, p.p98Daily24h, 10);
      Value(line, p.p98DailyMax1h, 10);
      pages_.Row(line);
    }
    pages_.EndSection();

    // Five columns of 15, the width Time writes, make the 75 in the rule below the heading.
    pages_.Section("III.  TIMES OF THE HIGHEST VALUES, " + period + " (HOUR ENDING)",
                   {Line().Blanks(3).Text("RECEPTOR").Blanks(labelWidth_ - 8)
                        .Text("       MAX 1-HR       2ND 1-HR   MAX 8-HR END   2ND 8-HR END  MAX 24-HR DAY"),
                    Line().Blanks(3).Repeat('-', labelWidth_ + 75)});
    for (int i = 0; i < in_.job.NRECP; ++i) {
      const PeriodStatistics& p = of(s_.receptor(i));
      Line line;
      LabelOf(line, i);
      for (const Ranked* v : {&p.max1h, &p.second1h, &p.max8h, &p.second8h}) Time(line, *v);
      Time(line, p.max24h, true);
      pages_.Row(line);
    }
    pages_.EndSection();

    Line heading;
    heading.Blanks(3).Text("RECEPTOR").Blanks(labelWidth_ - 8);
    for (const statistics::AirQualityLimit& l : s_.limits()) {
      std::string head = std::string(statistics::PeriodName(l.period)) + ">";
      Line value;
      value.R(l.value, 10, decimals_);
      std::string text(value.view().substr(1));
      head += text.substr(text.find_first_not_of(' '));
      // Right-aligned in 12 characters to stand over the counts, which are 12 wide; a longer
      // heading still keeps one blank before it.
      heading.Blanks(std::max(1, 12 - static_cast<int>(head.size()))).Text(head);
    }
    if (whole) heading.Text("   LINKS OF THE HIGHEST HOUR");
    pages_.Section("IV.  EXCEEDANCES" + std::string(whole ? " AND LINKS OF THE HIGHEST HOUR, " : ", ") + period + unit,
                   {heading, Line().Blanks(3).Repeat('-', static_cast<int>(heading.view().size()) - 3 +
                                                               (whole ? 48 : 0))});
    for (int i = 0; i < in_.job.NRECP; ++i) {
      const statistics::ReceptorStatistics& r = s_.receptor(i);
      const PeriodStatistics& p = of(r);
      Line line;
      LabelOf(line, i);
      for (std::size_t l = 0; l < s_.limits().size(); ++l) {
        line.I(p.exceedances[l], 12);
      }
      if (whole)
        for (const statistics::LinkShare& share : r.topLinks) {
          // Stops at the first empty place, so the filled ones must come first in topLinks.
          if (share.link < 0) break;
          line.Blanks(3).Text(LinkLabel(share.link));
          Value(line, share.share, 9);
        }
      pages_.Row(line);
    }
    pages_.EndSection();
  }

  std::string LinkLabel(int j) const {
    const Job& job = in_.job;
    // Links without names of their own are lettered while letters last: j = 0 is "LINK A", 25 is
    // "LINK Z" and 26 is "LINK 27".
    std::string name = job.LNAMEF == 1 ? Trim(job.links[j].LNAME.view())
                                       : j < 26 ? std::string("LINK ") + static_cast<char>('A' + j)
                                                : "LINK " + std::to_string(j + 1);
    // Pads a short name and cuts a long one, so the share after it always starts in the same
    // column.
    name.resize(12, ' ');
    return name;
  }

  void DesignValues() {
    const std::string years = std::to_string(s_.years().front().year) + "-" + std::to_string(s_.years().back().year);
    pages_.Section("II.  DESIGN VALUES, " + years + " (" + unit_ + ")",
                   {Line().Blanks(3).Text("RECEPTOR").Blanks(labelWidth_ - 8)
                        .Text("  98% DMAX  (MEAN OF YEARS)   HIGHEST 2ND 1-HR      AT   HIGHEST 2ND 8-HR  ENDING"),
                    Line().Blanks(3).Repeat('-', labelWidth_ + 82)});
    for (int i = 0; i < in_.job.NRECP; ++i) {
      const statistics::ReceptorStatistics& r = s_.receptor(i);
      Line line;
      LabelOf(line, i);
      // The 19 blanks pass under "(MEAN OF YEARS)", so the next value, 17 wide, ends under
      // "HIGHEST 2ND 1-HR": 10 + 19 + 17 = 46 characters after the label.
      Value(line, r.designP98DailyMax1h, 10).Blanks(19);
      Value(line, r.designSecond1h, 17);
      Time(line, r.designSecond1h).Blanks(2);
      Value(line, r.designSecond8h, 17);
      Time(line, r.designSecond8h);
      pages_.Row(line);
    }
    pages_.EndSection();
  }

  void AboveLimits() {
    pages_.Section("V.  RECEPTORS ABOVE THE LIMITS (WHOLE FILE)", {});
    if (s_.limits().empty()) pages_.Row(Lead(7).Text("NO LIMITS ARE COUNTED."));
    for (std::size_t l = 0; l < s_.limits().size(); ++l) {
      int above = 0;
      // A first pass counts the receptors, since the limit's line with their number comes before
      // the list. Both passes use the whole file's exceedances, also when there are several years.
      for (int i = 0; i < in_.job.NRECP; ++i) above += s_.receptor(i).whole.exceedances[l] > 0 ? 1 : 0;
      pages_.Row(Lead(5).Text(LimitText(s_.limits()[l])).Text(": ").Text(N(above)).Text(above == 1 ? " RECEPTOR" : " RECEPTORS"));
      for (int i = 0; i < in_.job.NRECP; ++i) {
        const int n = s_.receptor(i).whole.exceedances[l];
        if (n == 0) continue;
        Line line;
        LabelOf(line.Blanks(4), i).I(n, 8).Text(n == 1 ? " EXCEEDANCE" : " EXCEEDANCES");
        pages_.Row(line);
      }
    }
    pages_.EndSection();
  }

  void HoursNotComputed() {
    pages_.Section("VI.  HOURS NOT COMPUTED (HOUR ENDING)", {});
    const std::vector<statistics::SkippedHour>& skipped = s_.skipped();
    if (skipped.empty()) pages_.Row(Lead(7).Text("NONE: EVERY HOUR WAS COMPUTED."));
    // One line for each run of hours. `end` starts at k + 1 and k jumps to it, so the loop always
    // moves on, even when a run is a single hour.
    for (std::size_t k = 0; k < skipped.size();) {
      std::size_t end = k + 1;
      // A run goes on while the serial rises by exactly one and kind and reason stay the same:
      // calm hours at 100, 101 and 102 make one line with "(3 HOURS)", and a gap or another reason
      // starts a new one. Dropped hours are listed one by one. The skipped hours must be in time
      // order for runs to be found.
      while (end < skipped.size() && skipped[end].serial == skipped[end - 1].serial + 1 &&
             skipped[end].kind == skipped[k].kind && skipped[end].why == skipped[k].why &&
             skipped[k].kind != HourKind::kDropped)
        ++end;
      const statistics::SkippedHour& h = skipped[k];
      // The three words are padded to nine characters so that the times line up.
      const char* kind = h.kind == HourKind::kCalm ? "CALM     " : h.kind == HourKind::kDropped ? "DROPPED  " : "MISSING  ";
      Line line = Lead(5).Text(kind).Text(TimeOf(h.serial));
      if (end - k > 1) line.Text(" TO ").Text(TimeOf(skipped[end - 1].serial)).Text(" (").Text(N(static_cast<long long>(end - k))).Text(" HOURS)");
      if (!h.why.empty()) line.Text(": ").Text(Upper(h.why));
      pages_.Row(line);
      k = end;
    }
    pages_.EndSection();
  }

  static std::string Upper(std::string text) {
    // Changes only the letters a to z; other bytes, such as those of a UTF-8 character, stay as
    // they are.
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
  }

  // Members are initialised in the order they are declared here. pages_ keeps references to
  // writer_ and run_, so both must stand above it.
  RecordWriter writer_;
  const YearSummaryInputs& in_;
  const YearStatistics& s_;
  Run run_;
  Pages pages_;
  int decimals_ = 2;
  std::string unit_;
  int labelWidth_ = 8;
};

}  // namespace

// Summary keeps references to the inputs and statistics, so it lives only for this statement and
// is not stored.
void YearSummary::Finished(const statistics::YearStatistics& statistics) { Summary(out_, inputs_, statistics).Write(); }

}  // namespace kestrel::results
