// Every input of a year that cannot be used is named with its file, line
// and column, ends the program with status 1 (a refused deck or input
// file) or 2 (usage, files that cannot be read), and leaves no output
// file behind.
#include "tests/model/year_test_support.h"

namespace kestrel::testing {
namespace {

// The messages expected below count fields in this order, from time as column 1 to temperature as
// column 6; moving a column here changes them.
constexpr const char* kCsvHead = "time,wind_speed,wind_direction,stability_class,mixing_height,temperature\n";
// 2010-07-04 is a Sunday, so a profile row for "sunday,1" covers this hour. With another date or
// hour the factor of 1e38 below would reach no hour, and that case would no longer fail.
constexpr const char* kGoodHour = "2010-07-04T01:00,2.0,270,4,1000,15\n";

// `date` is month and day, as "07 04"; the year is fixed at 10. The line holds 20 values, with the
// speed as the 16th. With a date of that width, a three-digit day and a one-digit hour, the speed
// begins at character 55, the column its message names, so a fixed value of another width before
// it would move that number.
std::string SurfaceHour(const std::string& date, int dayOfYear, int hour, const std::string& speed) {
  return "10 " + date + " " + std::to_string(dayOfYear) + " " + std::to_string(hour) +
         " -5.0 0.25 -9 -9 -999 300 -40 0.1 1 0.2 " + speed + " 180 10 280.0 2\n";
}

// One wrong input or command line. An empty `file` means that the fault lies in the arguments
// alone; "deck.dat" or "met.csv" replaces the good file of that name, and any other name is added
// beside them.
struct BadInput {
  const char* what;
  std::string file, text;  // written into the scratch folder
  std::string args;        // after "year deck.dat"
  // Also shapes the command: the loop adds the four output options to the cases of status 1.
  int status;
  // Without the "Kestrel year: " in front and the line end, which the loop adds.
  std::string message;     // the line on standard error
};

class YearInputErrorsTest : public ScratchFolderTest {};

TEST_F(YearInputErrorsTest, EachIsNamedWithItsPlaceAndStatus) {
  // Begins with a space because the arguments are joined straight onto "year deck.dat".
  const std::string met = " --met met.csv";
  const std::string outputs = " -o summary.out --results stats.json --hourly hours.csv --write-deck hours.dat";
  const std::string twoRuns = std::string(kBackgroundDeck) + "10001Again\r\n";
  std::string thousandAndOne = "period,value\n";
  for (int k = 1; k <= 1001; ++k) thousandAndOne += "1h," + std::to_string(k) + "\n";
  // In a CSV the column of a message is the number of the field, and for a row cut short that of
  // the first field it lacks: 3 fields of 6 name column 4. In a surface file it is a character
  // position: in "10 07 04 185 1" the day of the year begins at 10 and the hour at 14. An hour is
  // named by its end, so 2010-07-05T00:00 is hour 24 of 2010-07-04 and repeats 2010-07-04T24:00.
  const BadInput cases[] = {
      {"no meteorology", "", "", "", 2, "a year needs its meteorology: --met FILE"},
      {"an unknown option", "", "", met + " --hours 3", 2, "unknown option '--hours' (see Kestrel year --help)"},
      {"the meteorology on standard input", "", "", " --met -", 2,
       "option '--met' needs a file name: '-' stands for standard input, which only the deck may be read from"},
      {"the deck of the hours on standard output", "met.csv", std::string(kCsvHead) + kGoodHour,
       met + " --write-deck -", 2,
       "option '--write-deck' needs a file name: '-' stands for standard output, which only the summary may go to "
       "(-o -)"},
      {"an unreadable file", "", "", " --met nowhere.csv", 2,
       "cannot read meteorology file 'nowhere.csv': No such file or directory"},
      {"shares without an hourly file", "met.csv", std::string(kCsvHead) + kGoodHour, met + " --shares all", 2,
       "--shares chooses the link shares of --hourly FILE.csv, which is not given"},
      {"an output over an input", "met.csv", std::string(kCsvHead) + kGoodHour, met + " -o met.csv", 2,
       "will not write 'met.csv' over the input 'met.csv'"},
      {"receptors the deck lacks", "met.csv", std::string(kCsvHead) + kGoodHour, met + " --receptors 1-2", 2,
       "receptors 1-2: the deck holds 1 receptor"},
      {"receptors of a canyon's deck", "deck.dat", FirstLines(ReadBytes(fs::path(EXAMPLES_DIR) / "canyon.dat"), 21),
       met + " --receptors 1-2", 2,
       "receptors 1-2: the deck has canyon or bluff links, whose receptors cannot be computed apart (a canyon "
       "receptor may turn the hour's wind for those after it); its year is one shard of every receptor"},
      {"no usable hour", "met.csv", std::string(kCsvHead) + "2010-07-04T01:00,0.2,270,4,1000,15\n2010-07-04T02:00,,270,4,1000,15\n",
       met, 1, "met.csv: no hour can be computed: of its 2 hours 1 are calm and 1 missing"},
      {"hours out of order", "met.csv",
       std::string(kCsvHead) + "2010-07-04T02:00,2,270,4,1000,15\n2010-07-04T01:00,2,270,4,1000,15\n", met, 1,
       "met.csv line 3, column 1 (time): hour 2010-07-04 01 comes after hour 2010-07-04 02 of line 2: the hours "
       "must come in time order, each once"},
      {"an hour repeated", "met.csv",
       std::string(kCsvHead) + "2010-07-04T24:00,2,270,4,1000,15\n2010-07-05T00:00,2,270,4,1000,15\n", met, 1,
       "met.csv line 3, column 1 (time): hour 2010-07-04 24 repeats hour 2010-07-04 24 of line 2: the hours must "
       "come in time order, each once"},
      {"the first wrong line, not the last", "met.csv",
       std::string(kCsvHead) + "2010-07-04T01:00,2,270,4,1000,15\n2010-07-04T03:00,2,270,4,1000,15\n" +
           "2010-07-04T02:00,2,270,4,1000,15\n2111-07-04T01:00,2,270,4,1000,15\n",
       met, 1,
       "met.csv line 4, column 1 (time): hour 2010-07-04 02 comes after hour 2010-07-04 03 of line 3: the hours "
       "must come in time order, each once"},
      {"hours over a century", "met.csv",
       std::string(kCsvHead) + "2010-07-04T01:00,2,270,4,1000,15\n2111-07-04T01:00,2,270,4,1000,15\n", met, 1,
       "met.csv line 3, column 1 (time): hour 2111-07-04 01 is more than 100 years after the file's first hour, "
       "2010-07-04 01 of line 2"},
      {"a CSV column missing", "met.csv", "time,wind_speed,wind_direction,stability_class,mixing_height\n" +
                                              std::string("2010-07-04T01:00,2,270,4,1000\n"),
       met, 1, "met.csv line 1: the header row has no column \"temperature\""},
      {"a CSV column unknown", "met.csv",
       "time,wind_speed,wind_direction,stability_class,mixing_height,temperature,humidity\n" +
           std::string("2010-07-04T01:00,2,270,4,1000,15,80\n"),
       met, 1,
       "met.csv line 1, column 7 (humidity): unknown column \"humidity\"; the columns are time, wind_speed, "
       "wind_direction, stability_class, monin_obukhov_length, roughness, mixing_height, temperature, sigma_theta, "
       "background, ozone, no, no2, photolysis_rate"},
      {"a value that is no number", "met.csv", std::string(kCsvHead) + "2010-07-04T01:00,2.0x,270,4,1000,15\n", met, 1,
       "met.csv line 2, column 2 (wind_speed): \"2.0x\" is not a number"},
      {"a time of minutes", "met.csv", std::string(kCsvHead) + "2010-07-04T01:30,2,270,4,1000,15\n", met, 1,
       "met.csv line 2, column 1 (time): \"2010-07-04T01:30\" is not a time of the form 2010-07-04T17:00 (whole "
       "hours: minutes and seconds 00)"},
      {"a class that is none", "met.csv", std::string(kCsvHead) + "2010-07-04T01:00,2,270,H,1000,15\n", met, 1,
       "met.csv line 2, column 4 (stability_class): \"H\" is not a stability class (1 to 7 or A to G)"},
      {"a row short of fields", "met.csv", std::string(kCsvHead) + "2010-07-04T01:00,2,270\n", met, 1,
       "met.csv line 2, column 4 (stability_class): the row holds 3 fields and the header row 6"},
      {"a row of one field", "met.csv", std::string(kCsvHead) + "2010-07-04T01:00\n", met, 1,
       "met.csv line 2, column 2 (wind_speed): the row holds 1 field and the header row 6"},
      {"a temperature below absolute zero", "met.csv", std::string(kCsvHead) + "2010-07-04T01:00,2,270,4,1000,-280\n",
       met, 1,
       "met.csv line 2, column 6 (temperature): a temperature must be above -273 degrees Celsius (0.15 K), above "
       "absolute zero"},
      {"a surface temperature of 0.1 K", "met.sfc",
       "header\n10 07 04 185 1 -5.0 0.25 -9 -9 -999 300 -40 0.1 1 0.2 2.0 180 10 0.1 2\n", " --met met.sfc", 1,
       "met.sfc line 2, column 66 (temperature): a temperature must be above -273 degrees Celsius (0.15 K), above "
       "absolute zero"},
      {"a surface line short of values", "met.sfc", "header\n10 07 04 185 1 -5.0 0.25\n", " --met met.sfc", 1,
       "met.sfc line 2, column 25 (convective velocity scale): the line ends before its convective velocity scale "
       "(value 8 of 20)"},
      {"a surface day of year that is not the date's", "met.sfc", "header\n" + SurfaceHour("07 04", 186, 1, "2.0"),
       " --met met.sfc", 1,
       "met.sfc line 2, column 10 (day of year): day 186 of the year is not 2010-07-04 (day 185)"},
      {"a surface hour 25", "met.sfc", "header\n" + SurfaceHour("07 04", 185, 25, "2.0"), " --met met.sfc", 1,
       "met.sfc line 2, column 14 (hour): hour 25 is not 1 to 24 (the hour that ends the period)"},
      {"a negative wind speed", "met.sfc", "header\n" + SurfaceHour("07 04", 185, 1, "-2.0"), " --met met.sfc", 1,
       "met.sfc line 2, column 55 (wind speed): a wind speed must not be negative"},
      {"a surface file without its header line", "met.sfc",
       SurfaceHour("07 04", 185, 1, "2.0") + SurfaceHour("07 04", 185, 2, "2.0"), " --met met.sfc", 1,
       "met.sfc line 1, column 1: the line is an hour, not the header line (latitude, longitude, station) a surface "
       "file begins with"},
      {"a file without hours", "met.sfc", "header only\n", " --met met.sfc", 1,
       "met.sfc: the file holds no hour of meteorology"},
      {"a profile naming an unknown link", "profile.csv",
       "link,day,hour,traffic_factor,emission_factor_factor\nLink Z,weekday,8,1.5,1\n",
       met + " --profile profile.csv", 1,
       "profile.csv line 2, column 1 (link): the deck has no link \"Link Z\" (a link's name, its number 1 to 1, or * "
       "for every link)"},
      {"a negative factor", "profile.csv",
       "link,day,hour,traffic_factor,emission_factor_factor\n*,sunday,8,-1,1\n", met + " --profile profile.csv", 1,
       "profile.csv line 2, column 4 (traffic_factor): a factor must not be negative"},
      {"a factor that is no number", "profile.csv",
       "link,day,hour,traffic_factor,emission_factor_factor\n1,monday,8,1,many\n", met + " --profile profile.csv", 1,
       "profile.csv line 2, column 5 (emission_factor_factor): \"many\" is not a number"},
      {"a factor past the largest concentration", "profile.csv",
       "link,day,hour,traffic_factor,emission_factor_factor\n*,sunday,1,1e38,1\n", met + " --profile profile.csv", 1,
       "deck.dat: the concentration at receptor 1 is too large to compute: the hour's traffic volumes, emission "
       "factors or background are too large (hour 2010-07-04 01, line 2 of the meteorology file)"},
      {"a day that is none", "profile.csv",
       "link,day,hour,traffic_factor,emission_factor_factor\n1,holiday,8,1,1\n", met + " --profile profile.csv", 1,
       "profile.csv line 2, column 2 (day): \"holiday\" is not a day (weekday, saturday, sunday, or monday to friday)"},
      {"a limit of an unknown period", "limits.csv", "period,value\n1h,35\n2h,20\n", met + " --limits limits.csv", 1,
       "limits.csv line 3, column 1 (period): \"2h\" is not an averaging period (1h, 8h, 24h or year)"},
      {"a limit given twice", "limits.csv", "period,value\n1h,35\n8h,9\n1h,35.0\n", met + " --limits limits.csv", 1,
       "limits.csv line 4, column 1 (period): the limit 35.0 over 1h is given twice"},
      {"a thousand limits and one", "limits.csv", thousandAndOne, met + " --limits limits.csv", 1,
       "limits.csv line 1002, column 1 (period): a limits file holds at most 1000 limits"},
      {"a deck of two runs", "deck.dat", twoRuns, met, 1,
       "deck.dat: INPUT ERROR IN LINE 12 (RUN HEADER): THE DECK OF A YEAR HOLDS ONE RUN; THE METEOROLOGY FILE GIVES "
       "ITS HOURS."},
      {"a worst-case run", "deck.dat",
       std::string(kBackgroundDeck).replace(std::string(kBackgroundDeck).find("11101Base"), 1, "3"), met, 1,
       "deck.dat: INPUT ERROR IN LINE 8 (RUN HEADER): RTYP= 3: THE RUN OF A YEAR'S DECK IS A STANDARD RUN (RTYP 1); "
       "EVERY HOUR IS ONE."},
  };
  for (const BadInput& c : cases) {
    // An empty folder for each case: a profile or surface file left by the case before would
    // otherwise be listed among this one's files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A good deck and a good hour come first and the case's own file after them. In the other
    // order the good files would replace a wrong deck.dat or met.csv, and the case would test
    // nothing.
    WriteBytes(dir_ / "deck.dat", kBackgroundDeck);
    WriteBytes(dir_ / "met.csv", std::string(kCsvHead) + kGoodHour);
    if (!c.file.empty()) WriteBytes(dir_ / c.file, c.text);
    // Taken once every input is written and before the program starts, so any difference
    // afterwards is the program's doing.
    const std::vector<std::string> before = Contents();
    // With status 1 all four outputs are asked for, so each has the chance to be left behind.
    // Cases of status 2 run with their own arguments alone, as several of them test an output
    // option, which these would give a second time.
    const Outcome o = Run("year deck.dat" + c.args + (c.status == 1 ? outputs : ""));
    EXPECT_EQ(o.status, c.status) << c.what;
    // The whole of standard error is compared, so a second message or a warning beside the
    // expected one fails the case too.
    EXPECT_EQ(o.err, "Kestrel year: " + c.message + "\n") << c.what;
    EXPECT_EQ(Contents(), before) << c.what << ": no file is left";
  }
}

// A profile's link "2" where the deck names link 1 "2": which is meant
// cannot be told.
TEST_F(YearInputErrorsTest, ALinkNumberThatIsAnotherLinksNameIsRefused) {
  // Link 1 is named "2" and link 2 "Link B", so the text "2" fits link 1 by name and link 2 by
  // number.
  WriteBytes(dir_ / "deck.dat",
             "Two links\r\n1Carbon Monoxide\r\n100.0 28.0 0.0 0.0 1 2 1.0 1 1 0.0\r\nRecpt 1\r\n30.0 0.0 1.8\r\n"
             "2\r\nLink B\r\n1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0\r\n1 9.0 -50.0 9.0 50.0 0.0 10.0 0.0 0.0 0\r\n"
             "11101Base\r\n1000.0 1000.0\r\n10.0 10.0\r\n270.0 1.0 4 1000.0 5.0 0.0 10.0\r\n");
  WriteBytes(dir_ / "met.csv", std::string(kCsvHead) + kGoodHour);
  const std::string head = "link,day,hour,traffic_factor,emission_factor_factor\n";
  // "Link B" is only a name and "1" only a number here, so each means one link. That both are
  // accepted shows that the deck itself is allowed and that the refusal below is due to the
  // profile's row.
  for (const std::string link : {"Link B", "1"}) {
    WriteBytes(dir_ / "profile.csv", head + link + ",sunday,1,2,1\n");
    EXPECT_EQ(Run("year deck.dat --met met.csv --profile profile.csv").status, 0) << link;
  }
  // The same row as those accepted above but for its link, so the link alone can be the cause of
  // the refusal.
  WriteBytes(dir_ / "profile.csv", head + "2,sunday,1,2,1\n");
  const Outcome o = Run("year deck.dat --met met.csv --profile profile.csv");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Kestrel year: profile.csv line 2, column 1 (link): \"2\" is the number of link 2 and the name of "
                   "link 1: give the link a name that is not another link's number\n");
}

// A spreadsheet's CSV begins with a UTF-8 byte order mark: no part of its
// first column's name.
TEST_F(YearInputErrorsTest, AByteOrderMarkIsNoPartOfACsv) {
  WriteBytes(dir_ / "deck.dat", kBackgroundDeck);
  const std::string met = std::string(kCsvHead) + "2010-07-04T01:00,2.0,270,4,1000,15\n2010-07-04T02:00,2.0,270,4,1000,15\n";
  const std::string profile = "link,day,hour,traffic_factor,emission_factor_factor\n*,sunday,1,2,1\n";
  const std::string limits = "period,value\n1h,0.5\n";
  const std::string args = "year deck.dat --met met.csv --profile profile.csv --limits limits.csv --results s.csv";
  // The statistics of the pass without a mark, against which the marked pass is compared.
  std::string plain;
  // The empty mark must come first, as its pass fills `plain`.
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    // The trace shows the length, 0 or 3 bytes, because the mark itself would not be visible in a
    // failure message.
    SCOPED_TRACE(mark.size());
    // All three CSVs get the mark, since each is read by its header row: a mark taken as part of
    // "time", "link" or "period" would leave that file without its first column.
    WriteBytes(dir_ / "met.csv", mark + met);
    WriteBytes(dir_ / "profile.csv", mark + profile);
    WriteBytes(dir_ / "limits.csv", mark + limits);
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    // The limit of 0.5 comes from limits.csv, so finding it in the summary shows that the file's
    // rows were read and not merely accepted. No -o is given, and the summary is looked for on
    // standard output.
    EXPECT_NE(o.out.find("LIMITS:     .50 PPM OVER 1 HOUR"), std::string::npos);
    if (mark.empty()) plain = ReadBytes(dir_ / "s.csv");
    else EXPECT_EQ(ReadBytes(dir_ / "s.csv"), plain);
  }
}

// A deck with a canyon runs while every hour's wind lies along the canyon;
// the first hour that does not stops the year, named with its line.
TEST_F(YearInputErrorsTest, AWindAcrossACanyonStopsTheYearAtItsHour) {
  WriteBytes(dir_ / "deck.dat", FirstLines(ReadBytes(fs::path(EXAMPLES_DIR) / "canyon.dat"), 21));
  // The canyon's bearing is 360, so a wind from 180 lies along it in the opposite direction, while
  // one from 250 is 70 degrees off that line. The good hour comes first so that the year stops at
  // its second hour and not at its start.
  WriteBytes(dir_ / "met.csv", std::string(kCsvHead) + "2010-07-04T01:00,2,180,4,1000,15\n"
                                                       "2010-07-04T02:00,2,250,4,1000,15\n");
  const std::vector<std::string> before = Contents();
  const Outcome o = Run("year deck.dat --met met.csv -o summary.out --results stats.json");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Kestrel year: deck.dat: WIND BEARING OF 250. NOT COMPATIBLE WITH CANYON LINK BEARING OF 360. "
                   "(DEGREES) IN RUN 20100704 02 . (hour 2010-07-04 02, line 3 of the meteorology file)\n");
  // Although the first hour can be computed, neither the summary nor the statistics may remain: a
  // year that stops part of the way leaves no partial output.
  EXPECT_EQ(Contents(), before);
}

}  // namespace
}  // namespace kestrel::testing
