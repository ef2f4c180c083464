/*
 * Read fills tables of 192 cells, 8 day types by 24 hours: one table for every link and one more
 * for each link that has rows of its own. At looks an hour up in the link's table first and then
 * in the common one, using Find for the choice between a day's row and the weekday row. Cells
 * carry a given flag, which both catches duplicate rows and tells a factor of 1 that was read from
 * a cell no row set.
 */
#include "model/year/traffic_profile.h"

#include "model/deck/deck_reader.h"
#include "model/met/csv_columns.h"

namespace kestrel::year {
namespace {

enum Column { kLink, kDay, kHour, kTraffic, kEmission, kColumns };
constexpr const char* kColumnNames[kColumns] = {"link", "day", "hour", "traffic_factor", "emission_factor_factor"};

constexpr const char* kDayNames[8] = {"monday", "tuesday", "wednesday", "thursday",
                                      "friday", "saturday", "sunday", "weekday"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// Link j (0-based) by its number or, when the deck names its links, its name.
template <class Fail>
int LinkOf(const Job& job, const std::string& link, Fail fail) {
  // Tries the text both as a number and as a name, and settles on one link only when the two
  // readings agree or just one of them applies. If link 2 is named "3", the text "3" is refused
  // when the deck also has a link 3.
  int number = 0;
  const bool isNumber = ParseInteger(link, number) == NumberStatus::kOk && number >= 1 && number <= job.NLINK;
  int found = -1;
  for (int l = 0; job.LNAMEF != 0 && l < job.NLINK; ++l) {
    if (met::TrimBlanks(job.links[l].LNAME.view()) != link) continue;
    if (found >= 0)
      fail("links " + std::to_string(found + 1) + " and " + std::to_string(l + 1) + " are both named \"" + link +
           "\": name the link by its number");
    found = l;
  }
  // A number that is another link's name could mean either.
  if (isNumber && found >= 0 && found != number - 1)
    fail("\"" + link + "\" is the number of link " + std::to_string(number) + " and the name of link " +
         std::to_string(found + 1) + ": give the link a name that is not another link's number");
  if (isNumber) return number - 1;
  if (found < 0)
    fail("the deck has no link \"" + link + "\" (a link's name, its number 1 to " + std::to_string(job.NLINK) +
         ", or * for every link)");
  return found;
}

}  // namespace

TrafficProfile TrafficProfile::Read(std::string_view bytes, const std::string& name, const Job& job) {
  TrafficProfile profile;
  profile.everyLink_.assign(kDays * 24, Cell());
  profile.linkWeek_.assign(static_cast<std::size_t>(job.NLINK), -1);
  met::CsvLines lines(bytes, name);
  const met::CsvColumns columns(lines, kColumnNames);
  for (int k = 0; k < kColumns; ++k) columns.Require(k);
  std::vector<std::string> row;
  while (columns.Next(row)) {
    const auto text = [&](int k) { return std::string(met::TrimBlanks(row[columns[k]])); };
    const auto fail = [&](int k, const std::string& problem) { columns.Fail(columns[k], problem); };
    const std::string link = text(kLink);
    // An empty link and * both become -1, which selects the common table.
    const int j = link.empty() || link == "*" ? -1 : LinkOf(job, link, [&](const std::string& p) { fail(kLink, p); });
    Week* week = &profile.everyLink_;
    if (j >= 0) {
      // A link gets its table at its first row, so links without rows cost one int each.
      if (profile.linkWeek_[j] < 0) {
        profile.linkWeek_[j] = static_cast<int>(profile.linkWeeks_.size());
        profile.linkWeeks_.emplace_back(kDays * 24, Cell());
      }
      // Taken again for each row, after emplace_back, because growing linkWeeks_ may move the
      // tables.
      week = &profile.linkWeeks_[profile.linkWeek_[j]];
    }

    const std::string day = Lower(text(kDay));
    int d = 0;
    while (d < kDays && day != kDayNames[d]) ++d;
    if (d == kDays) fail(kDay, "\"" + text(kDay) + "\" is not a day (weekday, saturday, sunday, or monday to friday)");
    int hour = 0;
    if (ParseInteger(text(kHour), hour) != NumberStatus::kOk || hour < 1 || hour > 24)
      fail(kHour, "\"" + text(kHour) + "\" is not an hour 1 to 24 (the hour that ends the period)");

    // Hours are 1 to 24 and cells count from 0: saturday hour 1 is cell 120, weekday hour 24 is
    // cell 191, the last.
    Cell& cell = (*week)[static_cast<std::size_t>(d * 24 + hour - 1)];
    if (cell.given)
      fail(kLink, "link " + (j < 0 ? std::string("*") : link) + ", " + day + ", hour " + std::to_string(hour) +
                      " is given twice");
    cell.given = true;
    for (int k : {kTraffic, kEmission}) {
      float value = 0;
      if (ParseReal(text(k), value) != NumberStatus::kOk) fail(k, "\"" + text(k) + "\" is not a number");
      // Zero is allowed and switches the link's traffic or emission off for the hour; the negated
      // test also refuses a NaN.
      if (!(value >= 0)) fail(k, "a factor must not be negative");
      (k == kTraffic ? cell.factors.traffic : cell.factors.emission) = value;
    }
  }
  return profile;
}

const TrafficProfile::Cell* TrafficProfile::Find(const Week* week, int weekday, int hour) const {
  if (!week) return nullptr;
  const Cell& day = (*week)[static_cast<std::size_t>(weekday * 24 + hour - 1)];
  if (day.given) return &day;
  // Days 0 to 4 are Monday to Friday; Saturday and Sunday have no row to fall back on.
  if (weekday < 5) {
    const Cell& weekdays = (*week)[static_cast<std::size_t>(kWeekday * 24 + hour - 1)];
    if (weekdays.given) return &weekdays;
  }
  return nullptr;
}

// The link's table is searched completely before the common one, so a link's weekday row wins over
// a monday row given for *. Both factors come from the same row and are never mixed from two.
Factors TrafficProfile::At(int j, const met::HourTime& t) const {
  const int weekday = met::Weekday(t);
  // linkWeek_ is empty in a profile that was not made by Read; such a profile gives factors of 1.
  const int own = linkWeek_.empty() ? -1 : linkWeek_[static_cast<std::size_t>(j)];
  if (const Cell* c = Find(own >= 0 ? &linkWeeks_[static_cast<std::size_t>(own)] : nullptr, weekday, t.hour))
    return c->factors;
  if (const Cell* c = Find(everyLink_.empty() ? nullptr : &everyLink_, weekday, t.hour)) return c->factors;
  return {};
}

}  // namespace kestrel::year
