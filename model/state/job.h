// The job part of the deck: title, pollutant, site, receptors and links,
// filled once by the deck reader and read by everything after it. Indices
// are 0-based (receptor i, link j); the report prints them 1-based.
#pragma once

#include "model/state/fixed_text.h"
#include "model/state/limits.h"
#include "model/state/table.h"

namespace kestrel {

// Link type codes of the deck.
enum LinkType : int { kAtGrade = 1, kDepressed = 2, kFill = 3, kBridge = 4, kParkingLot = 5, kIntersection = 6 };

struct Receptor {
  FixedText<8> RNAME;
  float XR = 0, YR = 0, ZR = 0;  // as echoed: input units, or metres when the metre label is forced
  float x = 0, y = 0, z = 0;     // metres
};

struct Link {
  FixedText<12> LNAME;
  int TYPE = kAtGrade;
  int LCONT = 0;
  // As echoed: input units, or metres when the metre label is forced.
  float XL1 = 0, YL1 = 0, XL2 = 0, YL2 = 0, HL = 0, WL = 0, MIXWA = 0, MIXWB = 0;
  // Metres. The left canyon width is kept negated: it is a signed offset on the left.
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, h = 0, w = 0, mixwa = 0, mixwbNeg = 0;
  double length = 0;  // metres
  bool IsCanyon() const { return MIXWA != 0 || MIXWB != 0; }

  // Intersection geometry (TYPE 6 only).
  int intersection = -1;  // position in Job::intersectionLinks, or -1
  float STPL = 0;         // as echoed
  float stpl = 0;         // metres
  float DCLT = 0, ACCT = 0, SPD = 0;  // s, s, mph
  float ldcl = 0, lacc = 0;           // deceleration and acceleration lengths, metres
};

struct Job {
  // The classic tables: 20 receptors and 20 links.
  Job() { SizeTables(kMaxReceptors, kMaxLinks); }
  // Sizes the receptor and link tables (cleared) for a deck's counts.
  void SizeTables(int receptorCount, int linkCount) {
    receptors.Resize(static_cast<std::size_t>(receptorCount));
    links.Resize(static_cast<std::size_t>(linkCount));
    intersectionLinks.Resize(static_cast<std::size_t>(linkCount));
  }

  FixedText<40> JOB;
  FixedText<30> POLLUTANT;
  int PTYP = 0;
  float Z0 = 0;     // cm
  float MOLWT = 0;  // g/mol, after the pollutant replacement
  float VS = 0, VD = 0;          // cm/s, for the report
  float vs = 0, vd = 0;          // m/s
  float vdEffective = 0;         // vd - vs/2, m/s
  int NRECP = 0, NLINK = 0;
  float SCALE = 0;
  int LNAMEF = 0, RNAMEF = 0;
  float ALT = 0;        // as echoed
  float altitude = 0;   // metres
  FixedText<4> UNITS;   // "(M) " or "(FT)"
  bool metreEcho = false;  // SCALE is neither metres nor feet: every echoed length is in metres
  bool twoDecimals = false;  // nitrogen dioxide formats
  bool hasCanyonLink = false;
  bool large = false;        // tables sized by the deck's counts; the report widens its index fields
  Table<Receptor> receptors;
  Table<Link> links;
  int nIntersections = 0;
  Table<int> intersectionLinks;  // link indices, in link order
};

}  // namespace kestrel
