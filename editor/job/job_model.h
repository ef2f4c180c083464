// The editor's one job in memory: the job-level values of the deck, twenty
// receptor slots, twenty link slots and twenty-four run slots, plus the
// unsaved-changes and cancel flags. It holds every value a deck can carry:
// the pollutant's properties, intersection geometry beside each link and its
// signal and queue values in each run, the nitrogen dioxide chemistry of each
// run, run names and codes (run groups are the codes), the chained link form
// and which records each run supplied. Plain data with its defaults; slots are
// addressed 1-based, as the window and the file number them. Texts hold the
// job file's 8-bit characters, one byte each (Latin-1): convert with
// QString::fromLatin1 and QString::toLatin1, so a cut at a fixed length never
// splits a character and the file's columns stay where they were.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace zph {

inline constexpr int kReceptorSlots = 20;
inline constexpr int kLinkSlots = 20;
inline constexpr int kRunSlots = 24;
// The run-type choice of Job Parameters makes groups of this many runs.
inline constexpr int kGroupRunsOfChoice = 8;

// Pollutant type codes.
inline constexpr int kCarbonMonoxide = 1, kNitrogenDioxide = 2, kInertGas = 3, kParticulate = 4;
// The link type of an intersection approach.
inline constexpr int kIntersectionLink = 6;

// The caption of the main window and the title of its message boxes.
inline constexpr const char* kProgramTitle = "ZPH - Version 1.30";

// A text of fixed length: shorter texts are padded with blanks, longer cut.
template <std::size_t N>
class FixedString {
 public:
  FixedString() : s_(N, ' ') {}
  FixedString(std::string_view s) { Set(s); }  // NOLINT: implicit by design
  void Set(std::string_view s) {
    s_.assign(s.substr(0, std::min(s.size(), N)));
    s_.resize(N, ' ');
  }
  const std::string& str() const { return s_; }
  bool operator==(const FixedString&) const = default;

 private:
  std::string s_;
};

struct ReceptorRecord {
  FixedString<8> RNAME;
  float XR = 0, YR = 0, ZR = 0;
  bool InUse = false;
  bool operator==(const ReceptorRecord&) const = default;
};

struct LinkRecord {
  FixedString<12> LNAME;
  std::int16_t TYPE = 1;
  float XL1 = 0, YL1 = 0, XL2 = 0, YL2 = 0, HL = 0, WL = 0;
  float MIXWA = 0, MIXWB = 0;
  std::int16_t LCONT = 0;
  // Intersection geometry (TYPE 6 only): stop line distance along the link,
  // deceleration and acceleration times (s), approach speed (mph).
  float STPL = 0, DCLT = 0, ACCT = 0, SPD = 0;
  bool InUse = false;
  bool operator==(const LinkRecord&) const = default;
};

// The signal and queue values of one intersection link in one run.
struct IntersectionRun {
  std::int16_t NCYC = 0, NDLA = 0;
  float VPHO = 0, EFI = 0, IDT1 = 0, IDT2 = 0;
  bool operator==(const IntersectionRun&) const = default;
};

struct RunRecord {
  std::int16_t RTYP = 3, NEWVPH = 1, NEWEF = 1, NEWINT = 1, NEWMET = 1;
  FixedString<12> RUNNAME;
  std::array<float, kLinkSlots> VPHL{};
  std::array<float, kLinkSlots> EFL{};
  float BRG = 0, U = 1.0f;
  std::int16_t CLAS = 7;
  float MIXH = 1000.0f, SIGTH = 0, AMB = 0, TEMP = 0;
  float O3 = 0, NO = 0, NO2 = 0, KR = 0;  // nitrogen dioxide jobs: in place of AMB
  std::array<IntersectionRun, kLinkSlots> INT{};  // by link slot, intersection links only
  bool operator==(const RunRecord&) const = default;
};

class JobModel {
 public:
  JobModel() { Reset(); }

  // Every value takes its default; receptor heights follow SCALE (1.0 here).
  void Reset();

  ReceptorRecord& Receptor(int r) { assert(r >= 1 && r <= kReceptorSlots); return receptors_[r - 1]; }
  const ReceptorRecord& Receptor(int r) const { assert(r >= 1 && r <= kReceptorSlots); return receptors_[r - 1]; }
  LinkRecord& Link(int l) { assert(l >= 1 && l <= kLinkSlots); return links_[l - 1]; }
  const LinkRecord& Link(int l) const { assert(l >= 1 && l <= kLinkSlots); return links_[l - 1]; }
  RunRecord& RunSlot(int h) { assert(h >= 1 && h <= kRunSlots); return runs_[h - 1]; }
  const RunRecord& RunSlot(int h) const { assert(h >= 1 && h <= kRunSlots); return runs_[h - 1]; }

  // The job values, named as the deck names them.
  FixedString<40> JOB;
  std::int16_t PTYP = 1;
  FixedString<30> POLLUTANT;
  float Z0 = 100.0f, MOLWT = 28.0f, VS = 0, VD = 0;
  std::int16_t NRECP = 0, NLINK = 0;
  float SCALE = 1.0f;
  std::int16_t LNAMEF = 1, RNAMEF = 1;
  float ALT = 0;
  std::int16_t NRUNS = 1;

  bool blnDataChanged = false;
  bool blnCancel = false;

  bool SameJob(const JobModel& other) const;  // every value, flags excluded

 private:
  std::array<ReceptorRecord, kReceptorSlots> receptors_;
  std::array<LinkRecord, kLinkSlots> links_;
  std::array<RunRecord, kRunSlots> runs_;
};

}  // namespace zph
