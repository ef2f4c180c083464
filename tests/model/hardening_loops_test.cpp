// Decks that once kept the model computing for ever (or far beyond any
// sensible time): each must now end with its report. A deck still running
// after its time limit fails the test and ends the test program, since the
// computation cannot be interrupted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "tests/model/dispersion_fixture.h"
#include "tests/model/fixtures/decks.h"

namespace kestrel {
namespace {

using testing::Deck;
using testing::EndsWith;
using testing::Header;
using testing::kNewPage;
using testing::Padded;

constexpr auto kTimeLimit = std::chrono::seconds(20);

template <typename Result, typename Work>
Result WithTimeLimit(Work work, const char* name) {
  auto done = std::make_shared<std::promise<Result>>();
  std::future<Result> result = done->get_future();
  std::thread([work, done] { done->set_value(work()); }).detach();
  if (result.wait_for(kTimeLimit) != std::future_status::ready) {
    std::fprintf(stderr, "FAILED: \"%s\" still running after %lld s\n", name,
                 static_cast<long long>(kTimeLimit.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }
  return result.get();
}

testing::Outcome RunWithTimeLimit(const std::string& deck, const char* name) {
  return WithTimeLimit<testing::Outcome>([deck] { return testing::RunDeck(deck); }, name);
}

void ExpectReport(const std::string& deck, const char* name) {
  SCOPED_TRACE(name);
  const testing::Outcome o = RunWithTimeLimit(deck, name);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_NE(o.out.find("RECEPTOR LOCATIONS AND MODEL RESULTS"), std::string::npos);
  EXPECT_TRUE(EndsWith(o.out, kNewPage));
}

// A position beyond 10,000 km is refused as the deck is read; the
// computation, given one all the same, still ends.
void ExpectRefused(const std::string& deck, const char* name, const std::string& message) {
  SCOPED_TRACE(name);
  const testing::Outcome o = RunWithTimeLimit(deck, name);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Kestrel: " + message + "\n");
}

// One receptor, one at-grade link 100 m long, one run: the site line, the
// receptor position and the meteorology line are the parts under test.
std::string LineJob(const std::string& site, const std::string& receptor, const std::string& met) {
  return Deck({Padded("Hardening", 40), Padded("1Carbon Monoxide", 31), site, Padded("Recpt 1", 8), receptor,
               Padded("Link A", 12), "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0", Header("11101", "Hour 1"),
               "1000.0 ", "10.0 ", met});
}

// The vertical spread of a very unstable hour under a 1 m lid: the image
// series of the lid needs about sigma-z / MIXH terms, and none ends when
// sigma-z overflows.
TEST(HardeningLoops, MixingLidImagesOfAnEnormousSpread) {
  const std::string metres = "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0";
  const std::string lowLid = "270.0 1.0 1 1.0 5.0 0.0 10.0";
  ExpectRefused(LineJob(metres, "3.3e37 0.0 1.8", lowLid), "receptor at X = 3.3e37",
                "INPUT ERROR IN LINE 5 (RECEPTOR POSITION): XR= \"3.3e37\" MUST BE BETWEEN -10000 KM AND 10000 KM.");
  ExpectRefused(LineJob("100.0 28.0 0.0 0.0 1 1 333333331 1 1 0.0", "30.0 0.0 1.8", lowLid), "SCALE 333333331",
                "INPUT ERROR IN LINE 5 (RECEPTOR POSITION): XR= \"30.0\" MUST BE BETWEEN -10000 KM AND 10000 KM.");
  // The farthest receptor a deck may hold, under a 1 m lid.
  ExpectReport(LineJob(metres, "1e7 0.0 1.8", lowLid), "receptor at X = 1e7");
  ExpectReport(LineJob(metres, "30000.0 0.0 1.8", "270.0 1.0 7 0.001 5.0 0.0 10.0"), "lid of 1 mm");
}

// Growing elements stop moving only at an infinite position: a link whose
// length, or a receptor whose distance from the link, is beyond the float
// range. A deck cannot hold one; the walk is given one directly.
TEST(HardeningLoops, PositionsBeyondTheFloatRange) {
  struct Case {
    const char* what;
    testing::LinkSpec link;
    float x, y;
  };
  const Case cases[] = {
      {"link from X = -3e38 to 3e38", {-3e38f, 0, 3e38f, 0}, 30, 0},
      {"receptor at (3e38, 3e38)", {0, -50, 0, 50}, 3e38f, 3e38f},
  };
  for (const Case& c : cases)
    for (int rtyp : {1, 3}) {
      SCOPED_TRACE(c.what);
      Job job = testing::BasicJob();
      testing::AddLink(job, c.link);
      testing::AddReceptor(job, c.x, c.y);
      kestrel::Run run = testing::BasicRun(270, 1, 7);
      run.RTYP = rtyp;
      const bool ended = WithTimeLimit<bool>(
          [job, run] {
            auto results = std::make_unique<Results>();
            kestrel::Run r = run;
            if (r.RTYP == 3) {
              ComputeWorstCaseRun(job, r, *results);
            } else {
              ComputeStandardRun(job, r, *results);
            }
            return true;
          },
          c.what);
      EXPECT_TRUE(ended);
    }
  const std::string metres = "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0";
  ExpectRefused(Deck({Padded("Hardening", 40), Padded("1Carbon Monoxide", 31), metres, Padded("Recpt 1", 8),
                      "30.0 0.0 1.8", Padded("Link A", 12), "1 -3e38 0.0 3e38 0.0 0.0 10.0 0.0 0.0 0",
                      Header("11101", "Hour 1"), "1000.0 ", "10.0 ", "270.0 1.0 7 1000.0 5.0 0.0 10.0"}),
                "link from X = -3e38 to 3e38",
                "INPUT ERROR IN LINE 7 (LINK RECORD): XL1= \"-3e38\" MUST BE BETWEEN -10000 KM AND 10000 KM.");
}

// One receptor, one intersection approach with the given geometry record.
std::string IntersectionJob(const std::string& geometry, const std::string& receptor = "15 15 1.8") {
  return Deck({Padded("Hardening", 40), Padded("1Carbon Monoxide", 31), "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0",
               Padded("Recpt 1", 8), receptor, Padded("Approach", 12), "6 4 -400 4 100 0 10 0 0 0", geometry,
               Header("11111", "Hour 1"), "1200 ", "15.0 ", "40 10 1100 0.8 35 5",
               "225.0 1.0 6 1000.0 10.0 1.0 10.0"});
}

TEST(HardeningLoops, IntersectionApproaches) {
  // Intersection elements keep the width W; a receptor 3e8 m along the road
  // would put the walk where a step of 10 m no longer changes a float
  // position: it is refused.
  ExpectRefused(IntersectionJob("390 8 10 30", "0 -3e8 1.8"), "receptor 3e8 m along the approach",
                "INPUT ERROR IN LINE 5 (RECEPTOR POSITION): YR= \"-3e8\" MUST BE BETWEEN -10000 KM AND 10000 KM.");
  ExpectReport(IntersectionJob("390 8 10 30", "0 -1e7 1.8"), "receptor 1e7 m along the approach");
  // An acceleration time of 1e10 s makes the acceleration zone longer than
  // any vehicle count can say.
  ExpectReport(IntersectionJob("390 8 1e10 30"), "acceleration time 1e10 s");
}

}  // namespace
}  // namespace kestrel
