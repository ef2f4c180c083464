// Reading a results file: every value the map and table draw from, and the
// files that must be refused whole (damaged, cut short, another program's,
// another job's, a key missing).
#include <gtest/gtest.h>

#include <cmath>

#include "editor/results/run_results.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

QByteArray Fixture() { return ReadBytes(QStringLiteral(EDITOR_FIXTURES "/results_small.json")); }

TEST(ResultsFile, ReadsJobReportsReceptorsAndLinkShares) {
  const ResultsParse parse = ParseResults(Fixture());
  ASSERT_TRUE(parse.file) << parse.error.toStdString();
  const ResultsFile& f = *parse.file;
  EXPECT_EQ(f.program, "Kestrel");
  EXPECT_EQ(f.deckSha256, "00ff");
  EXPECT_EQ(f.title, "Three receptors");
  EXPECT_EQ(f.pollutantType, 1);
  EXPECT_EQ(f.unit, "PPM");
  EXPECT_EQ(f.lengthUnit, "m");
  ASSERT_EQ(f.links.size(), 2u);
  EXPECT_EQ(f.links[0].name, "Route 9, north");
  EXPECT_EQ(f.links[1].y2, 50.0f);
  ASSERT_EQ(f.reports.size(), 2u);

  const ResultsReport& standard = f.reports[0];
  EXPECT_EQ(standard.kind, "standard");
  EXPECT_FALSE(standard.WorstCase());
  EXPECT_EQ(standard.Hours(), 1);
  EXPECT_EQ(standard.Label(1), "1  Hour 1");
  ASSERT_EQ(standard.receptors.size(), 3u);
  EXPECT_EQ(standard.receptors[1].concentration, 7.25f);
  EXPECT_EQ(f.Shares(standard.receptors[1]), (std::vector<float>{6.0f, 0.75f}));
  EXPECT_FALSE(standard.receptors[1].bearing.has_value());
  EXPECT_EQ(standard.receptors[0].z, 1.8f);  // the float nearest 1.8, as the model holds it

  const ResultsReport& worst = f.reports[1];
  EXPECT_TRUE(worst.WorstCase());
  ASSERT_NE(worst.Receptor(2), nullptr);
  EXPECT_EQ(worst.Receptor(2)->bearing, std::optional<float>(270.5f));
  EXPECT_EQ(worst.Receptor(4), nullptr);
}

// What the model could not give is null; a group has no ambient value and
// no link shares.
TEST(ResultsFile, NullNumbersAndGroups) {
  QByteArray bytes = Fixture();
  bytes.replace("\"concentration\": 12.5", "\"concentration\": null");
  bytes.replace("\"ambient\": 1, \"bearing\": 180, \"links\": [20, 15]", "\"ambient\": null, \"bearing\": null, \"links\": []");
  const ResultsParse parse = ParseResults(bytes);
  ASSERT_TRUE(parse.file) << parse.error.toStdString();
  const ResultsReport& worst = parse.file->reports[1];
  EXPECT_TRUE(std::isnan(worst.receptors[1].concentration));
  EXPECT_FALSE(worst.receptors[2].ambient.has_value());
  EXPECT_FALSE(worst.receptors[2].bearing.has_value());
  EXPECT_TRUE(parse.file->Shares(worst.receptors[2]).empty());
  EXPECT_EQ(worst.receptors[0].ambient, std::optional<float>(1.0f));
}

// Keys are found by name in any order, keys the editor does not know are
// passed over, and each receptor's shares are read from where they lie
// when asked for.
TEST(ResultsFile, KeysByNameInAnyOrderAndSharesReadWhereTheyLie) {
  const QByteArray bytes =
      "{\"reports\":[{\"receptors\":[{\"links\":[0.5,null,2e-3],\"concentration\":3.25,\"warnings\":[\"x\"],"
      "\"z\":1.8,\"y\":-2,\"x\":7,\"name\":\"R \\u00e9\\\"1\\\"\",\"index\":4,\"receptor_index\":4}],"
      "\"unit\":\"PPM\",\"runs\":[{\"name\":\"Hour 1\",\"index\":1}],\"kind\":\"standard\"}],"
      "\"links_input\":[{\"index\":1,\"name\":\"A\",\"x1\":0,\"y1\":0,\"x2\":1,\"y2\":1},"
      "{\"index\":2,\"name\":\"B\",\"x1\":0,\"y1\":0,\"x2\":1,\"y2\":1},"
      "{\"index\":3,\"name\":\"C\",\"x1\":0,\"y1\":0,\"x2\":1,\"y2\":1}],"
      "\"length_unit\":\"m\",\"pollutant\":{\"unit\":\"PPM\",\"type\":1,\"name\":\"Carbon Monoxide\"},"
      "\"title\":\"t\",\"deck\":{\"sha256\":\"ab\"},\"version\":\"9\",\"program\":\"Kestrel\",\"new_key\":{}}";
  const ResultsParse parse = ParseResults(bytes, "AB");
  ASSERT_TRUE(parse.file) << parse.error.toStdString();
  const ResultsReceptor& r = parse.file->reports[0].receptors[0];
  EXPECT_EQ(r.index, 4);
  EXPECT_EQ(r.name, QString::fromUtf8("R \u00e9\"1\""));
  EXPECT_EQ(r.x, 7.0f);
  EXPECT_EQ(r.y, -2.0f);
  EXPECT_EQ(r.concentration, 3.25f);
  const std::vector<float> shares = parse.file->Shares(r);
  ASSERT_EQ(shares.size(), 3u);
  EXPECT_EQ(shares[0], 0.5f);
  EXPECT_TRUE(std::isnan(shares[1]));
  EXPECT_EQ(shares[2], 0.002f);
}

TEST(ResultsFile, GroupLabelNamesItsRuns) {
  ResultsReport group;
  group.runs = {{1, "Hour 1"}, {2, "Hour 2"}, {8, "Hour 8"}};
  EXPECT_EQ(group.Label(3), "3  Runs 1-8");
  EXPECT_EQ(group.Hours(), 3);
}

// Everything here must come back as no results at all, with a reason.
TEST(ResultsFile, RefusesDamagedPartialAndForeignFiles) {
  const QByteArray good = Fixture();
  auto replaced = [&](const char* from, const char* to) {
    QByteArray b = good;
    const qsizetype at = b.indexOf(from);
    EXPECT_GE(at, 0) << from;
    return b.replace(at, qstrlen(from), to);
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    QString expected;  // part of the message
  };
  const Case cases[] = {
      {"empty", QByteArray(), "incomplete or damaged"},
      {"cut short", good.left(good.size() / 2), "incomplete or damaged"},
      {"not an object", "[1, 2]", "not an object"},
      {"another program", replaced("\"Kestrel\"", "\"Other\""), "written by \"Other\", not by Kestrel"},
      {"no reports", replaced("\"reports\"", "\"rapports\""), "\"reports\" is missing"},
      {"concentration missing",
       replaced("\"concentration\": 12.5", "\"conc\": 12.5"),
       "report 2, receptor 2: \"concentration\" is missing"},
      {"text for a number", replaced("\"ambient\": 0.5, \"links\": [6", "\"ambient\": \"x\", \"links\": [6"),
       "report 1, receptor 2: \"ambient\" is not a number"},
      {"share missing", replaced("[10, 1.5]", "[10]"), "report 2, receptor 2: 1 link shares for 2 links"},
      {"report without runs", replaced("[{\"index\": 2, \"name\": \"Hour 2\"}]", "[]"),
       "report 2: \"runs\" is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultsParse parse = ParseResults(c.bytes);
    EXPECT_FALSE(parse.file.has_value());
    EXPECT_TRUE(parse.error.contains(c.expected)) << parse.error.toStdString();
  }
}

TEST(ResultsFile, DeckOfAnotherJobIsRefused) {
  EXPECT_TRUE(ParseResults(Fixture(), "00FF").file);  // hex in either case
  const ResultsParse other = ParseResults(Fixture(), "abcd");
  EXPECT_FALSE(other.file);
  EXPECT_TRUE(other.error.contains("another job"));
}

// Known digests of the SHA-256 standard's test messages.
TEST(ResultsFile, DeckDigestIsLowerCaseHexSha256) {
  EXPECT_EQ(DeckSha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(DeckSha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace zph::testing
