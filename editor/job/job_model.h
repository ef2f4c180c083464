// The editor's one job in memory: the job-level values of the deck, its
// receptor, link and run slots (twenty, twenty and twenty-four, or the
// model's large-job limits), plus the unsaved-changes and cancel flags. It holds every value a deck can carry:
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
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zph {

// How many receptors, links and runs a job holds: the model's classic limits,
// and those of its large-job mode (a leap year of hourly runs).
struct JobLimits {
  int receptors, links, runs;
};
inline constexpr JobLimits kClassicLimits{20, 20, 24};
inline constexpr JobLimits kLargeLimits{10000, 2000, 8784};
// The runs one page of the activity and run condition grids shows.
inline constexpr int kRunsPerPage = kClassicLimits.runs;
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

// A run's values by link slot, indexed from 0. Copies share the values until
// one of them writes (a snapshot of a year of runs copies no traffic), and a
// slot never written reads as its fill (zero unless set), so a run holds
// only the links it has values for. A reference from the writing operator[]
// is good until the next write to a higher slot.
template <class T>
class PerLink {
 public:
  PerLink() = default;
  PerLink(std::initializer_list<T> values) : v_(std::make_shared<std::vector<T>>(values)) {}
  // Every slot reads as `fill` until written.
  static PerLink Filled(T fill) {
    PerLink p;
    p.fill_ = fill;
    return p;
  }
  const T& operator[](std::size_t i) const { return v_ && i < v_->size() ? (*v_)[i] : fill_; }
  T& operator[](std::size_t i) {
    Writable(i + 1);
    return (*v_)[i];
  }
  // The first n slots, unshared, for writing in one go.
  T* Writable(std::size_t n) {
    if (!v_) v_ = std::make_shared<std::vector<T>>();
    else if (v_.use_count() > 1) v_ = std::make_shared<std::vector<T>>(*v_);
    if (v_->size() < n) v_->resize(n, fill_);
    return v_->data();
  }
  void Clear() { v_.reset(); }
  bool operator==(const PerLink& o) const {
    if (!(fill_ == o.fill_)) return false;
    if (v_ == o.v_) return true;
    const std::size_t n = std::max(v_ ? v_->size() : 0, o.v_ ? o.v_->size() : 0);
    for (std::size_t i = 0; i < n; ++i)
      if (!((*this)[i] == o[i])) return false;
    return true;
  }

 private:
  std::shared_ptr<std::vector<T>> v_;
  T fill_{};
};

struct RunRecord {
  std::int16_t RTYP = 3, NEWVPH = 1, NEWEF = 1, NEWINT = 1, NEWMET = 1;
  FixedString<12> RUNNAME;
  PerLink<float> VPHL;
  PerLink<float> EFL;
  float BRG = 0, U = 1.0f;
  std::int16_t CLAS = 7;
  float MIXH = 1000.0f, SIGTH = 0, AMB = 0, TEMP = 0;
  float O3 = 0, NO = 0, NO2 = 0, KR = 0;  // nitrogen dioxide jobs: in place of AMB
  PerLink<IntersectionRun> INT;  // by link slot, intersection links only
  // The values nobody has given yet, shown empty (or as the row's default,
  // greyed) until the user types them, and refused before a run: bit q - 1
  // for the run conditions' value row q, and for each link slot bit f for
  // activity field f. Such a value holds 0 or its row's default, which a
  // deck saved before the user gives it carries. A run read from a file has
  // every value given; a fresh run (a new job's, one added) has none.
  std::uint16_t conditionsUnset = 0;
  PerLink<std::uint8_t> activityUnset;
  void MarkFresh() {
    conditionsUnset = 0xffff;
    activityUnset = PerLink<std::uint8_t>::Filled(0xff);
  }
  bool operator==(const RunRecord&) const = default;
};

class JobModel {
 public:
  JobModel() { Reset(); }

  // Every value takes its default; receptor heights follow SCALE (1.0 here).
  // The job keeps its limits.
  void Reset();

  // The classic slots or the large-job ones. Going large keeps every value;
  // going back is refused (false) while the job uses more than the classic
  // slots hold, and otherwise drops only slots beyond them.
  bool SetLarge(bool large);
  bool Large() const { return large_; }
  const JobLimits& Limits() const { return large_ ? kLargeLimits : kClassicLimits; }
  int ReceptorSlots() const { return int(receptors_.size()); }
  int LinkSlots() const { return int(links_.size()); }
  int RunSlots() const { return int(runs_.size()); }
  // More receptors or links in use, or more runs, than the classic limits
  // allow: the model must run the job in its large-job mode.
  bool NeedsLarge() const;
  // Slots 1..n of receptors and links in use, and NRUNS, within the slots.
  int RunsInUse() const { return std::clamp<int>(NRUNS, 0, RunSlots()); }
  // The runs whose values a change to every run reaches: all slots of a
  // classic job (a run taken out keeps its values for when it comes back),
  // the runs in use of a large one.
  int RunsKept() const { return large_ ? RunsInUse() : RunSlots(); }

  ReceptorRecord& Receptor(int r) { assert(r >= 1 && r <= ReceptorSlots()); return receptors_[r - 1]; }
  const ReceptorRecord& Receptor(int r) const { assert(r >= 1 && r <= ReceptorSlots()); return receptors_[r - 1]; }
  LinkRecord& Link(int l) { assert(l >= 1 && l <= LinkSlots()); return links_[l - 1]; }
  const LinkRecord& Link(int l) const { assert(l >= 1 && l <= LinkSlots()); return links_[l - 1]; }
  RunRecord& RunSlot(int h) { assert(h >= 1 && h <= RunSlots()); return runs_[h - 1]; }
  const RunRecord& RunSlot(int h) const { assert(h >= 1 && h <= RunSlots()); return runs_[h - 1]; }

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

  // The job differs from its file (set by every change, cleared by a save).
  bool unsavedChanges = false;
  // The last file command was cancelled, or its save failed: the command
  // that asked for it stops.
  bool cancelled = false;

  bool SameJob(const JobModel& other) const;  // every value and the limits, flags excluded

 private:
  void Resize(const JobLimits& limits);  // new slots take their defaults

  bool large_ = false;
  std::vector<ReceptorRecord> receptors_;
  std::vector<LinkRecord> links_;
  std::vector<RunRecord> runs_;
};

// The default names of slot n: "Recpt 1", "Link A" (links past the 26th are
// numbered, as the model numbers them), "Hour 1".
std::string DefaultReceptorName(int n);
std::string DefaultLinkName(int n);
std::string DefaultRunName(int n);

}  // namespace zph
