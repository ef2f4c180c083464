// The results files of every example deck hold what its report prints:
// each number, rounded as the report rounds it, gives the printed text.
#include <sys/wait.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "model/results/csv_row.h"
#include "tests/model/cli_test_support.h"
#include "tests/model/fixtures/decks.h"
#include "tests/model/printed_report.h"

namespace kestrel::testing {
namespace {

using OrderedJson = nlohmann::ordered_json;

// True when `value`, rounded to the decimals of `printed` (halves away from
// zero), is the printed number. A field of asterisks is too narrow for
// any value and says nothing.
bool Prints(double value, const std::string& printed) {
  // Asterisks pass before anything is parsed, so a match on such a field proves nothing about the
  // value.
  if (printed.find('*') != std::string::npos) return true;
  const auto point = printed.find('.');
  // Counts what follows the point, so ".0" has one decimal and "12." none. The text must come
  // without trailing blanks, as each would count as a decimal.
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
  const double shown = std::strtod(printed.c_str(), nullptr);
  // Half a unit of the last printed decimal. For "2.5" that is 0.05, so 2.45 passes and 2.44 does
  // not.
  const double half = 0.5 * std::pow(10.0, -decimals);
  // The tiny relative slack lets a value that lies exactly on a half pass despite binary rounding
  // of the difference.
  return std::fabs(value - shown) <= half * (1 + 1e-9);
}

// A macro, so that a failure is reported at the line of the check itself. Both arguments are
// evaluated again for the message when the check fails, so they must have no side effects.
#define EXPECT_PRINTS(value, printed) EXPECT_TRUE(Prints(value, printed)) << (value) << " printed as " << (printed)

// The group test comes first because a group's run line carries a marker, "(MULTI-RUN)" or
// "(MULTI-RUN/WORST CASE HYBRID)", where a single run has its name.
std::string ExpectedKind(const PrintedReport& p) {
  if (p.group) return p.runLine.find("HYBRID") != std::string::npos ? "hybrid" : "multi-run";
  return p.worstCase ? "worst-case" : "standard";
}

// RFC 4180 rows: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote must be tried before a closing one: in "a""b" the second quote and the
      // third stand for one quote character and the field goes on.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      // Only a comma or a row end stores a field, so two commas in a row give an empty field and
      // columns keep their positions.
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
    any = true;
  }
  // A complete file ends in CR LF and leaves nothing over. An unfinished last row is reported here
  // and is not among the rows returned.
  EXPECT_TRUE(!any || (row.empty() && field.empty())) << "the last row lacks its CR LF";
  return rows;
}

class ResultsFilesTest : public ScratchFolderTest {
 protected:
  std::string Sha256Of(const fs::path& file) const {
    const Outcome o = Run("--version");  // keeps the scratch folder in use; the hash comes from the system tool
    (void)o;
    const fs::path out = dir_ / ".sha";
    // Single quotes let the paths contain blanks, though not a single quote.
    const std::string command = "sha256sum '" + file.string() + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string text = ReadBytes(out);
    fs::remove(out);
    // The tool prints the hash as 64 hexadecimal digits, followed by the file name.
    return text.substr(0, 64);
  }
};

TEST_F(ResultsFilesTest, JsonHoldsWhatEveryExampleReportPrints) {
  for (const fs::path& deck : ExampleDeckPaths()) {
    SCOPED_TRACE(deck.filename().string());
    const std::string classic = Run("", deck).out;
    const Outcome o = Run("'" + deck.string() + "' -o r.out --results r.json");
    ASSERT_EQ(o.status, 0) << o.err;
    // Asking for results must not change a byte of the report, so the plain run's output can serve
    // as the reference for the numbers below.
    EXPECT_EQ(ReadBytes(dir_ / "r.out"), classic);
    const OrderedJson j = OrderedJson::parse(ReadBytes(dir_ / "r.json"));
    const std::vector<PrintedReport> printed = ParsePrintedReports(classic);
    ASSERT_FALSE(printed.empty());

    // The ordered JSON type keeps the keys as they stand in the file, so this comparison pins
    // their order as well as their names.
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"program", "version", "deck", "runs", "receptors", "title", "pollutant",
                                              "length_unit", "receptors_input", "links_input", "dropped", "warnings", "reports"}));
    EXPECT_EQ(j["program"], "Kestrel");
    EXPECT_EQ(j["deck"]["sha256"], Sha256Of(deck));
    // The pair is the first and last receptor number, not a list: [1, 5] for five receptors.
    EXPECT_EQ(j["receptors"], OrderedJson::array({1, printed[0].receptors.size()}));
    EXPECT_EQ(j["runs"][0], 1);
    EXPECT_EQ(j["receptors_input"].size(), printed[0].receptors.size());

    // An assertion and not an expectation, because the loop indexes both lists by the same number.
    ASSERT_EQ(j["reports"].size(), printed.size());
    for (std::size_t r = 0; r < printed.size(); ++r) {
      SCOPED_TRACE("report " + std::to_string(r + 1));
      const OrderedJson& report = j["reports"][r];
      const PrintedReport& p = printed[r];
      EXPECT_EQ(report["kind"], ExpectedKind(p));
      // The name fills the first 12 columns of the run line, padded with blanks; a worst-case
      // remark may follow them. Groups have no single name there and are left out.
      if (!p.group) EXPECT_EQ(report["runs"][0]["name"], TrimBlanks(p.runLine.substr(0, 12)));
      ASSERT_EQ(report["receptors"].size(), p.receptors.size());
      for (std::size_t i = 0; i < p.receptors.size(); ++i) {
        const OrderedJson& got = report["receptors"][i];
        const PrintedReceptor& want = p.receptors[i];
        EXPECT_EQ(got["index"], i + 1);
        EXPECT_EQ(got["name"], want.name);
        ASSERT_EQ(want.xyz.size(), 3u);
        EXPECT_PRINTS(got["x"].get<double>(), want.xyz[0]);
        EXPECT_PRINTS(got["y"].get<double>(), want.xyz[1]);
        EXPECT_PRINTS(got["z"].get<double>(), want.xyz[2]);
        EXPECT_PRINTS(got["concentration"].get<double>(), want.concentration);
        // Every receptor has a bearing: a number where the report prints one.
        ASSERT_TRUE(got.contains("bearing"));
        // The key is present in either case; outside worst-case reports its value is null.
        EXPECT_EQ(got["bearing"].is_null(), !p.worstCase);
        if (p.worstCase) EXPECT_PRINTS(got["bearing"].get<double>(), want.bearing);
        // Link shares are compared only where the report printed them, so a report without those
        // columns does not fail.
        if (!want.links.empty()) {
          ASSERT_EQ(got["links"].size(), want.links.size());
          for (std::size_t k = 0; k < want.links.size(); ++k) EXPECT_PRINTS(got["links"][k].get<double>(), want.links[k]);
        }
        if (p.group) EXPECT_TRUE(got["links"].empty());
      }
    }
  }
}

TEST_F(ResultsFilesTest, CsvHoldsWhatEveryExampleReportPrints) {
  for (const fs::path& deck : ExampleDeckPaths()) {
    SCOPED_TRACE(deck.filename().string());
    const std::string classic = Run("", deck).out;
    const Outcome o = Run("'" + deck.string() + "' -o r.out --results r.csv");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(ReadBytes(dir_ / "r.out"), classic);
    const std::vector<PrintedReport> printed = ParsePrintedReports(classic);
    const auto rows = ParseCsv(ReadBytes(dir_ / "r.csv"));
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string> fixed = {"report", "kind", "run_index", "run", "receptor_index", "receptor",
                                            "x", "y", "z", "pollutant", "unit", "concentration", "ambient",
                                            "bearing"};
    // Calls for at least one share column after the fixed ones; the number of links is then taken
    // from the header's width.
    ASSERT_GE(rows[0].size(), fixed.size() + 1);
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + fixed.size()), fixed);
    const std::size_t links = rows[0].size() - fixed.size();
    for (std::size_t k = 0; k < links; ++k)
      EXPECT_EQ(rows[0][fixed.size() + k].rfind("share_" + std::to_string(k + 1), 0), 0u) << rows[0][fixed.size() + k];
    // The pollutant as the page header names it, the unit as the report's note says.
    const std::size_t named = classic.find("POLLUTANT: ") + 11;
    const std::string pollutant = TrimBlanks(classic.substr(named, classic.find('\r', named) - named));
    const std::string unit = classic.find("MICRO-GRAMS/METER**3") != std::string::npos ? "UG/M**3" : "PPM";

    // Starts after the header row and runs on through all reports of the deck, without a restart
    // per report.
    std::size_t row = 1;
    int firstRun = 0;  // of the report, as the JSON file numbers the deck's runs
    // The deck's own run numbers come from a second run that writes JSON, because a dropped run
    // leaves a gap that counting reports would miss.
    const OrderedJson j = OrderedJson::parse([&] {
      Run("'" + deck.string() + "' -o - --results r.json");
      return ReadBytes(dir_ / "r.json");
    }());
    for (std::size_t r = 0; r < printed.size(); ++r) {
      const PrintedReport& p = printed[r];
      firstRun = j["reports"][r]["runs"][0]["index"].get<int>();
      for (std::size_t i = 0; i < p.receptors.size(); ++i, ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_LT(row, rows.size());
        const std::vector<std::string>& f = rows[row];
        const PrintedReceptor& want = p.receptors[i];
        ASSERT_EQ(f.size(), rows[0].size());
        EXPECT_EQ(f[0], std::to_string(r + 1));
        EXPECT_EQ(f[1], ExpectedKind(p));
        EXPECT_EQ(f[2], std::to_string(firstRun));
        // The run column joins number and name with a blank: "1 Hour 1" is split at its first
        // blank into "1" and "Hour 1". The name itself may hold further blanks.
        EXPECT_EQ(f[3].substr(0, f[3].find(' ')), std::to_string(firstRun));
        if (!p.group) EXPECT_EQ(f[3].substr(f[3].find(' ') + 1), TrimBlanks(p.runLine.substr(0, 12)));
        EXPECT_EQ(f[4], std::to_string(i + 1));
        EXPECT_EQ(f[5], want.name);
        for (int c = 0; c < 3; ++c) EXPECT_PRINTS(std::stod(f[6 + c]), want.xyz[c]);
        EXPECT_EQ(f[9], pollutant);
        EXPECT_EQ(f[10], unit);
        EXPECT_PRINTS(std::stod(f[11]), want.concentration);
        // Several runs, each with its own ambient value, stand behind one row of a group, so that
        // column stays empty.
        EXPECT_EQ(f[12].empty(), p.group);
        EXPECT_EQ(f[13].empty(), !p.worstCase);
        if (p.worstCase) EXPECT_PRINTS(std::stod(f[13]), want.bearing);
        if (!want.links.empty()) {
          ASSERT_EQ(want.links.size(), links);
          // The share columns follow the 14 fixed ones, so link k, counted from 0, is in field 14
          // + k.
          for (std::size_t k = 0; k < links; ++k) EXPECT_PRINTS(std::stod(f[14 + k]), want.links[k]);
        }
      }
    }
    // Rows that no printed receptor accounts for would leave the counter short of the total.
    EXPECT_EQ(row, rows.size());
  }
}

TEST(CsvShareColumns, NamedByPositionAndName) {
  struct Case {
    int link;
    const char* name;
    const char* column;
  };
  // Letters turn to lower case, each run of other characters becomes one underscore, and none is
  // left at either end: "Ring-Rd 2/West" gives ring_rd_2_west, while "--" leaves only the number.
  // The two bytes of the sharp s also make a single underscore. Its literal is split because the e
  // after it would be read as part of the hex escape.
  const Case cases[] = {
      {2, "Main, St.", "share_2_main_st"},  // punctuation and blanks run together
      {1, "LINK A", "share_1_link_a"},      // the report's label of an unnamed link
      {1, "x", "share_1_x"},
      {12, "Ring-Rd 2/West", "share_12_ring_rd_2_west"},
      {3, "  A1  ", "share_3_a1"},
      {4, "", "share_4"},
      {5, "--", "share_5"},
      {6, "Stra\xc3\x9f" "e", "share_6_stra_e"},  // only ASCII letters and digits
  };
  for (const Case& c : cases) EXPECT_EQ(results::ShareColumn(c.link, c.name), c.column) << c.name;
}

TEST_F(ResultsFilesTest, LinksOfOneNameGetColumnsOfTheirOwn) {
  // Two links named "Main, St." and one named "x": once a header of
  // "Main, St.,Main, St.,x" that no reader could take apart.
  WriteBytes(dir_ / "deck.dat", Deck({Padded("Same names", 40), Padded("1CO", 31), "100.0 28.0 0.0 0.0 1 3 1.0 1 1 0.0",
                                      Padded("R", 8), "30.0 0.0 1.8", Padded("Main, St.", 12), Padded("Main, St.", 12),
                                      Padded("x", 12), "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0",
                                      "1 -50.0 100.0 50.0 100.0 0.0 10.0 0.0 0.0 0",
                                      "1 60.0 -50.0 60.0 50.0 0.0 10.0 0.0 0.0 0", Header("11101", "Hour 1"),
                                      "1000 1000 1000", "10 10 10", "270.0 1.0 7 1000.0 5.0 0.0 10.0"}));
  // Takes both routes to a CSV file, straight from the deck and by way of a JSON file that merge
  // turns into CSV. Both must name the columns alike.
  for (const char* merged : {"", "merge"}) {
    SCOPED_TRACE(*merged ? "merged" : "run");
    if (*merged) {
      ASSERT_EQ(Run("deck.dat -o - --results shard.json").status, 0);
      ASSERT_EQ(Run("merge -o r.csv shard.json").status, 0);
    } else {
      ASSERT_EQ(Run("deck.dat -o - --results r.csv").status, 0);
    }
    const auto rows = ParseCsv(ReadBytes(dir_ / "r.csv"));
    ASSERT_EQ(rows.size(), 2u);
    // The leading link number keeps the two equal names apart.
    EXPECT_EQ(std::vector<std::string>(rows[0].end() - 3, rows[0].end()),
              (std::vector<std::string>{"share_1_main_st", "share_2_main_st", "share_3_x"}));
    // The commas inside the link names must not split the data row into more fields than the
    // header has.
    EXPECT_EQ(rows[1].size(), rows[0].size());
  }
}

}  // namespace
}  // namespace kestrel::testing
