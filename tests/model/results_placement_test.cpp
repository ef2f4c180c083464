// A job's place on the earth, from the NAME.prj beside its deck, in its
// results files: the coordinate system read from well-known text, the
// origin from its remark, world coordinates in CSV, "crs" and "origin" in
// JSON, the same through shards and their merge, and nothing changed for a
// deck without one.
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "model/results/placement.h"
#include "tests/model/cli_test_support.h"
#include "tests/model/shard_decks.h"

namespace kestrel::testing {
namespace {

// A projected CRS in WKT2 as GIS tools write it (unit on each axis), with the
// editor's origin remark.
const char* kUtmWkt2 =
    "PROJCRS[\"WGS 84 / UTM zone 32N\",BASEGEOGCRS[\"WGS 84\",DATUM[\"World Geodetic System 1984\","
    "ELLIPSOID[\"WGS 84\",6378137,298.257223563,LENGTHUNIT[\"metre\",1]]],PRIMEM[\"Greenwich\",0,"
    "ANGLEUNIT[\"degree\",0.0174532925199433]]],CONVERSION[\"UTM zone 32N\",METHOD[\"Transverse Mercator\"],"
    "PARAMETER[\"False easting\",500000,LENGTHUNIT[\"metre\",1]]],CS[Cartesian,2],"
    "AXIS[\"(E)\",east,ORDER[1],LENGTHUNIT[\"metre\",1]],AXIS[\"(N)\",north,ORDER[2],LENGTHUNIT[\"metre\",1]],"
    "ID[\"EPSG\",32632],REMARK[\"ZPH origin X=611000.5 Y=5339000.25\"]]";

TEST(Placement, WellKnownTextRead) {
  struct Case {
    std::string text;
    const char* name;
    double metres, x, y;
  };
  const Case cases[] = {
      {kUtmWkt2, "WGS 84 / UTM zone 32N", 1, 611000.5, 5339000.25},
      {std::string(kUtmWkt2) + "\r\n", "WGS 84 / UTM zone 32N", 1, 611000.5, 5339000.25},
      // WKT1, the unit the CRS's own, no remark: origin (0, 0).
      {"PROJCS[\"NAD83 / Ohio South (ftUS)\",GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\"]],"
       "PROJECTION[\"Lambert_Conformal_Conic_2SP\"],UNIT[\"US survey foot\",0.304800609601219]]",
       "NAD83 / Ohio South (ftUS)", 0.304800609601219, 0, 0},
      // WKT2 with the unit after the axes, brackets as parentheses, a quote doubled.
      {"PROJCRS(\"Local \"\"grid\"\"\",BASEGEOGCRS(\"x\"),CS(Cartesian,2),AXIS(\"e\",east),AXIS(\"n\",north),"
       "LENGTHUNIT(\"kilometre\",1000),REMARK(\"ZPH origin X=-12.5 Y=1e3\"))",
       "Local \"grid\"", 1000, -12.5, 1000},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto p = results::ParsePlacement(c.text, &error);
    ASSERT_TRUE(p) << c.name << ": " << error;
    EXPECT_EQ(p->name, c.name);
    EXPECT_EQ(p->metresPerUnit, c.metres) << c.name;
    EXPECT_EQ(p->originX, c.x) << c.name;
    EXPECT_EQ(p->originY, c.y) << c.name;
  }
  const std::pair<std::string, const char*> refused[] = {
      {"GEOGCRS[\"WGS 84\",CS[ellipsoidal,2],ANGLEUNIT[\"degree\",0.0174532925199433]]",
       "its coordinate system (GEOGCRS) is not a projected one"},
      {"PROJCS[\"x\",GEOGCS[\"y\"]]", "its coordinate system names no unit of length"},
      {"PROJCS[\"x\",GEOGCS[\"y\"],UNIT[\"metre\",1]", "it is not a coordinate system in well-known text (at character 39)"},
      {"", "it is not a coordinate system in well-known text (at character 1)"}};
  for (const auto& [text, message] : refused) {
    std::string error;
    EXPECT_FALSE(results::ParsePlacement(text, &error));
    EXPECT_EQ(error, message) << text;
  }
}

class PlacementTest : public ScratchFolderTest {
 protected:
  // The CSV's rows as fields.
  std::vector<std::vector<std::string>> Rows(const std::string& name) const {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadBytes(dir_ / name));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> fields;
      std::istringstream row(line);
      for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
      rows.push_back(fields);
    }
    return rows;
  }
};

// "NE House" at (100, 300) ft, the deck's 0.3048 m a foot as the model reads
// it (the float 0.30480003): 30.480003 m and 91.440009 m from the origin.
TEST_F(PlacementTest, ResultsCarryTheCrsTheOriginAndWorldCoordinates) {
  fs::copy_file(fs::path(EXAMPLES_DIR) / "feet_highway.dat", dir_ / "highway.dat");
  WriteBytes(dir_ / "highway.prj", std::string(kUtmWkt2) + "\r\n");
  ASSERT_EQ(Run("highway.dat -o - --results highway.csv").status, 0);
  const auto rows = Rows("highway.csv");
  const std::vector<std::string> lead = {"report", "kind", "run_index", "run", "receptor_index", "receptor", "x",
                                         "y", "z", "x_world", "y_world", "pollutant", "unit", "concentration"};
  ASSERT_GE(rows[0].size(), lead.size());
  EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + lead.size()), lead);
  EXPECT_EQ(rows[1][5], "NE House");
  EXPECT_NEAR(std::stod(rows[1][9]), 611030.980003, 1e-6);
  EXPECT_NEAR(std::stod(rows[1][10]), 5339091.690009, 1e-6);

  const Outcome o = Run("highway.dat -o - --results highway.json");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const auto json = nlohmann::json::parse(ReadBytes(dir_ / "highway.json"));
  EXPECT_EQ(json["crs"]["name"], "WGS 84 / UTM zone 32N");
  EXPECT_EQ(json["crs"]["wkt"], kUtmWkt2);
  EXPECT_EQ(json["origin"]["x"], 611000.5);
  EXPECT_EQ(json["origin"]["y"], 5339000.25);
  EXPECT_EQ(json["origin"]["crs_units_per_length_unit"], 0.30480003);
  // Members in their place: after the length unit, before the receptors.
  std::vector<std::string> keys;
  const auto ordered = nlohmann::ordered_json::parse(ReadBytes(dir_ / "highway.json"));
  for (const auto& member : ordered.items()) keys.push_back(member.key());
  const auto at = std::find(keys.begin(), keys.end(), "length_unit");
  ASSERT_LT(at + 3, keys.end());
  EXPECT_EQ(*(at + 1), "crs");
  EXPECT_EQ(*(at + 2), "origin");
  EXPECT_EQ(*(at + 3), "receptors_input");
}

// Without a sidecar, or from standard input, the files are byte for byte
// what they were; an unreadable sidecar is named, and the deck still runs.
TEST_F(PlacementTest, OtherwiseTheFilesAreAsBefore) {
  const fs::path example = fs::path(EXAMPLES_DIR) / "sample.dat";
  fs::copy_file(example, dir_ / "plain.dat");
  fs::copy_file(example, dir_ / "placed.dat");
  WriteBytes(dir_ / "placed.prj", kUtmWkt2);
  for (const char* format : {"csv", "json"}) {
    const std::string ext = format;
    ASSERT_EQ(Run("plain.dat -o - --results plain." + ext).status, 0);
    ASSERT_EQ(Run("--results stdin." + ext, dir_ / "placed.dat").status, 0);
    EXPECT_TRUE(ReadBytes(dir_ / ("plain." + ext)) == ReadBytes(dir_ / ("stdin." + ext))) << format;
  }
  WriteBytes(dir_ / "placed.prj", "GEOGCS[\"WGS 84\",UNIT[\"degree\",0.0174532925199433]]");
  const Outcome o = Run("placed.dat -o - --results placed.csv");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "Kestrel: 'placed.prj': its coordinate system (GEOGCS) is not a projected one; the results carry "
                   "no coordinate system\n");
  EXPECT_TRUE(ReadBytes(dir_ / "placed.csv") == ReadBytes(dir_ / "plain.csv"));
}

TEST_F(PlacementTest, ShardsMergeToTheWholeJobAndMustAgreeOnThePlace) {
  WriteBytes(dir_ / "deck.dat", ShardDeck("1 1 1r 1", 12, 3));
  WriteBytes(dir_ / "deck.prj", kUtmWkt2);
  ASSERT_EQ(Run("deck.dat -o - --results whole.csv").status, 0);
  ASSERT_EQ(Run("deck.dat -o - --results whole.json").status, 0);
  ASSERT_EQ(Run("deck.dat -o - --runs 1-2 --results a.json").status, 0);
  ASSERT_EQ(Run("deck.dat -o - --runs 3-4 --receptors 1-5 --results b.json").status, 0);
  ASSERT_EQ(Run("deck.dat -o - --runs 3-4 --receptors 6-12 --results c.json").status, 0);
  ASSERT_EQ(Run("merge -o merged.csv c.json a.json b.json").status, 0);
  ASSERT_EQ(Run("merge -o merged.json c.json a.json b.json").status, 0);
  EXPECT_TRUE(ReadBytes(dir_ / "merged.csv") == ReadBytes(dir_ / "whole.csv"));
  EXPECT_TRUE(ReadBytes(dir_ / "merged.json") == ReadBytes(dir_ / "whole.json"));
  EXPECT_NE(ReadBytes(dir_ / "merged.csv").find(",x_world,y_world,"), std::string::npos);

  std::string moved = kUtmWkt2;
  moved.replace(moved.find("X=611000.5"), 10, "X=611001.5");
  WriteBytes(dir_ / "deck.prj", moved);
  ASSERT_EQ(Run("deck.dat -o - --runs 1-2 --results a.json").status, 0);
  const Outcome o = Run("merge -o merged.csv c.json a.json b.json");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("'c.json' and 'a.json' place the job differently on the earth"), std::string::npos) << o.err;
}

// A year's statistics are placed alike: the CSV's rows end with the
// receptor in the CRS (the fixed leading columns keep their places), the
// JSON's head carries the CRS and origin after the length unit, and a
// year's shards merge to the whole year's files in both forms.
TEST_F(PlacementTest, AYearsStatisticsArePlacedAlike) {
  const fs::path year = fs::path(EXAMPLES_DIR) / "year";
  fs::copy_file(year / "ring_road.dat", dir_ / "ring.dat");
  fs::copy_file(year / "week.csv", dir_ / "week.csv");
  WriteBytes(dir_ / "ring.prj", kUtmWkt2);
  const std::string run = "year ring.dat --met week.csv -o - --results ";
  for (const char* name : {"whole.csv", "whole.json"}) ASSERT_EQ(Run(run + name).status, 0) << name;
  const auto rows = Rows("whole.csv");
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0][0], "receptor_index");
  EXPECT_EQ(rows[0][rows[0].size() - 2], "x_world");
  EXPECT_EQ(rows[0].back(), "y_world");
  // "School E" at (20, 0) m and "Houses E" at (50, 120) m from the origin.
  EXPECT_EQ(rows[1][rows[1].size() - 2], "611020.5");
  EXPECT_EQ(rows[1].back(), "5339000.25");
  EXPECT_EQ(rows[2][rows[2].size() - 2], "611050.5");
  EXPECT_EQ(rows[2].back(), "5339120.25");

  std::vector<std::string> keys;
  const auto head = nlohmann::ordered_json::parse(ReadBytes(dir_ / "whole.json"));
  for (const auto& member : head.items()) keys.push_back(member.key());
  const auto at = std::find(keys.begin(), keys.end(), "length_unit");
  ASSERT_LT(at + 2, keys.end());
  EXPECT_EQ(*(at + 1), "crs");
  EXPECT_EQ(*(at + 2), "origin");

  ASSERT_EQ(Run(run + "a.json --receptors 1-3").status, 0);
  ASSERT_EQ(Run(run + "b.json --receptors 4-8").status, 0);
  for (const char* name : {"merged.csv", "merged.json"})
    ASSERT_EQ(Run(std::string("merge -o ") + name + " b.json a.json").status, 0) << name;
  EXPECT_TRUE(ReadBytes(dir_ / "merged.csv") == ReadBytes(dir_ / "whole.csv"));
  EXPECT_TRUE(ReadBytes(dir_ / "merged.json") == ReadBytes(dir_ / "whole.json"));
}

}  // namespace
}  // namespace kestrel::testing
