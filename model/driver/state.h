// The whole working state of one Kestrel job: fixed tables sized by the deck
// limits, filled once from the job part of the deck (Job), replaced run by
// run (Run) and filled by the computation (Results). Indices are 0-based:
// receptor i, link j, run k of a group; the report prints them 1-based.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrel {

inline constexpr int kMaxReceptors = 20;
inline constexpr int kMaxLinks = 20;
inline constexpr int kMaxRuns = 24;  // per deck and per run group

// Link type codes of the deck.
enum LinkType : int { kAtGrade = 1, kDepressed = 2, kFill = 3, kBridge = 4, kParkingLot = 5, kIntersection = 6 };

// A fixed-length text field, blank padded on the right, as the deck holds it.
template <std::size_t N>
struct FixedText {
  std::array<char, N> chars;
  FixedText() { chars.fill(' '); }
  void Assign(std::string_view s) {
    chars.fill(' ');
    for (std::size_t i = 0; i < N && i < s.size(); ++i) chars[i] = s[i];
  }
  std::string_view view() const { return {chars.data(), N}; }
};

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
  std::array<Receptor, kMaxReceptors> receptors{};
  std::array<Link, kMaxLinks> links{};
  int nIntersections = 0;
  std::array<int, kMaxLinks> intersectionLinks{};  // link indices, in link order
};

// One intersection run record (NEWINT), per intersection link.
struct IntersectionRunData {
  int NCYC = 0, NDLA = 0;
  float VPHO = 0, EFI = 0, IDT1 = 0, IDT2 = 0;
};

// Queue quantities derived from an intersection run record, kept while in force.
struct IntersectionQueue {
  float LQU = 0;                    // queue length, metres
  int G1 = 0, G2 = 0, G3 = 0;       // queue groups
  float L1 = 0, L2 = 0, L3 = 0, T1 = 0;
  float vs = 0, aa = 0, ad = 0;     // cruise speed, acceleration, deceleration
  float Ri = 0, Rd = 0, Ra = 0, Rc = 0;  // modal rates, micrograms per second per vehicle
  float Pq = 0, Pg = 0, Pe = 0, Pd = 0, Pa = 0;  // zone marks, metres from end 1
  // Speed-dependent factors of the acceleration and cruise rates, which scale
  // with the emission factor in force for the run.
  float raBase = 0, rcBase = 0;
};

struct Run {
  int RTYP = 0;  // after the replacement of a closing 9
  int NEWVPH = 0, NEWEF = 0, NEWINT = 0, NEWMET = 0;
  FixedText<12> RUNNAME;
  std::array<float, kMaxLinks> VPHL{};
  std::array<float, kMaxLinks> EFL{};
  std::array<IntersectionRunData, kMaxLinks> intersection{};  // by intersection position
  std::array<IntersectionQueue, kMaxLinks> queue{};           // by intersection position
  float BRG = 0, U = 0;
  int CLAS = 0;
  float MIXH = 0, SIGTH = 0, AMB = 0, TEMP = 0;
  float O3 = 0, NO = 0, NO2 = 0, KR = 0;  // nitrogen dioxide form only
  float k1 = 0;                           // NO + O3 rate, per ppm per second
  float savedBRG = 0;  // the bearing of the latest meteorology record
  float FPPM = 0;
};

struct WorstCase {
  float conc = 0;  // highest total, including AMB
  float brg = 0;   // bearing the wind comes from, degrees
  std::array<float, kMaxLinks> link{};  // converted link shares at that bearing
};

// Meteorology of one run of a group, as the group tables print it.
struct GroupRun {
  float U = 0, BRG = 0;
  int CLAS = 0;
  float AMB = 0, MIXH = 0, SIGTH = 0, TEMP = 0;
  float NO2 = 0, NO = 0, O3 = 0, KR = 0;
};

// Canyon/bluff marks of a receptor-link pair.
inline constexpr char kCanyonNone = ' ';
inline constexpr char kCanyonNormal = '.';
inline constexpr char kCanyonExtended = 'X';
inline constexpr char kCanyonOmitted = 'O';

struct Results {
  std::array<std::array<float, kMaxLinks>, kMaxReceptors> C{};  // C[receptor][link]
  std::array<float, kMaxReceptors> total{};                      // standard run totals, with AMB
  std::array<WorstCase, kMaxReceptors> worst{};
  std::array<float, kMaxReceptors> groupSum{};
  std::array<GroupRun, kMaxRuns> groupRuns{};
  std::array<std::array<int, kMaxRuns>, kMaxLinks> groupVPH{};   // [link][k], rounded down
  std::array<std::array<float, kMaxRuns>, kMaxLinks> groupEF{};  // [link][k]
  std::array<std::array<char, kMaxLinks>, kMaxReceptors> canyonCode{};  // [receptor][link]
  bool anyCanyonMark = false;  // some pair marked O or X; set by the computation, never cleared
};

// Counters the report reads and advances.
struct ReportState {
  int page = 1;
  int runNumber = 1;                              // 1-based, indexes runNames
  std::array<FixedText<12>, kMaxRuns + 2> runNames;  // by run number
  int reportType = 1;   // RTYP of the report (the replaced type for a closing run)
  int groupRuns = 0;    // runs in a completed group; 0 for a single run
  bool continuation = false;
};

}  // namespace kestrel
