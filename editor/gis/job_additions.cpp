/*
 * Puts new receptors and links into a job's free slots, and shapes the names and messages an
 * import needs around that. A caller compares its list with FreeReceptorSlots or FreeLinkSlots
 * before it calls AddReceptors or AddLinks, which take the room for granted. Both walk the slots
 * upward from 1, fill the ones not in use, then bring the counts up to date with Recount. Names
 * should pass through Latin1Of before FittedName, because widths are counted in bytes and only
 * Latin-1 has one byte per character.
 */
#include "editor/gis/job_additions.h"

#include "editor/tables/activity_fields.h"

#include <QString>

#include <cassert>
#include <cmath>

#include "editor/tables/link_columns.h"

namespace zph::gis {
namespace {

// Counts the InUse flags afresh instead of adding the length of a list, so the result does not
// depend on what NRECP and NLINK held before.
void Recount(JobModel& job) {
  int receptors = 0, links = 0;
  for (int r = 1; r <= job.ReceptorSlots(); ++r) receptors += job.Receptor(r).InUse;
  for (int l = 1; l <= job.LinkSlots(); ++l) links += job.Link(l).InUse;
  job.NRECP = static_cast<std::int16_t>(receptors);
  job.NLINK = static_cast<std::int16_t>(links);
}

}  // namespace

int FreeReceptorSlots(const JobModel& job) {
  int n = 0;
  for (int r = 1; r <= job.ReceptorSlots(); ++r) n += !job.Receptor(r).InUse;
  return n;
}

// Starts with a blank so that a message can append it right after a number. Any `what` other than
// "links" gets the receptor limit.
std::string LargeJobRoom(const JobModel& job, const std::string& what, const std::string& remark) {
  std::string clause = remark;
  if (!job.Large()) {
    const int n = what == "links" ? kLargeLimits.links : kLargeLimits.receptors;
    clause += (clause.empty() ? "" : "; ") + std::string("a large job, chosen on the Job Parameters page, holds ") +
              std::to_string(n) + " " + what;
  }
  return clause.empty() ? "" : " (" + clause + ")";
}

int FreeLinkSlots(const JobModel& job) {
  int n = 0;
  for (int l = 1; l <= job.LinkSlots(); ++l) n += !job.Link(l).InUse;
  return n;
}

// The search for a free slot has no bound of its own, so the room must have been checked. `slot`
// never goes back: a slot just filled counts as in use, and the next search steps over it.
void AddReceptors(JobModel& job, const std::vector<NewReceptor>& receptors) {
  assert(static_cast<int>(receptors.size()) <= FreeReceptorSlots(job));
  int slot = 1;
  for (const NewReceptor& in : receptors) {
    while (job.Receptor(slot).InUse) ++slot;
    ReceptorRecord& r = job.Receptor(slot);
    if (!in.name.empty()) r.RNAME.Set(in.name);
    r.XR = static_cast<float>(in.x);
    r.YR = static_cast<float>(in.y);
    r.ZR = static_cast<float>(in.z);
    r.InUse = true;
  }
  Recount(job);
  if (!receptors.empty()) job.unsavedChanges = true;
}

void AddLinks(JobModel& job, const std::vector<NewLink>& links) {
  assert(static_cast<int>(links.size()) <= FreeLinkSlots(job));
  int slot = 1;
  for (const NewLink& in : links) {
    while (job.Link(slot).InUse) ++slot;
    LinkRecord& l = job.Link(slot);
    if (!in.name.empty()) l.LNAME.Set(in.name);
    l.TYPE = static_cast<std::int16_t>(in.type);
    // The values the file gives, zero for the others: nothing an earlier
    // link of the slot left (an intersection's geometry, say) stays.
    for (const LinkColumn& c : kLinkColumns)
      if (c.value) l.*c.value = 0;
    l.XL1 = static_cast<float>(in.x1);
    l.YL1 = static_cast<float>(in.y1);
    l.XL2 = static_cast<float>(in.x2);
    l.YL2 = static_cast<float>(in.y2);
    l.HL = static_cast<float>(in.height);
    l.WL = static_cast<float>(in.width);
    l.LCONT = 0;
    l.InUse = true;
    // Slots count from 1 but the run arrays from 0, hence slot - 1; SetActivityGiven takes the
    // slot number itself.
    for (int h = 1; h <= job.RunsKept(); ++h) {
      RunRecord& run = job.RunSlot(h);
      run.VPHL[slot - 1] = static_cast<float>(in.traffic.value_or(0));
      run.EFL[slot - 1] = static_cast<float>(in.emission.value_or(0));
      run.INT[slot - 1] = {};
      // Every given flag is cleared before the present values set theirs. A missing traffic is
      // stored as 0 like a real zero, and only the flag tells the two apart.
      for (int f = 0; f < activity::kFieldsPerRun; ++f) SetActivityGiven(f, run, slot, false);
      if (in.traffic) SetActivityGiven(activity::kTraffic, run, slot, true);
      if (in.emission) SetActivityGiven(activity::FieldOf(&RunRecord::EFL), run, slot, true);
    }
  }
  Recount(job);
  if (!links.empty()) job.unsavedChanges = true;
}

std::string Latin1Of(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toLatin1().toStdString();
}

// With width 12, "High Street North" becomes "High Street " without a suffix and "High Stree 2"
// with " 2". A null `cut` skips the record but not the cutting.
std::string FittedName(const std::string& name, const std::string& suffix, std::size_t width,
                       std::vector<CutName>* cut) {
  const std::string whole = name + suffix;
  std::string fitted = suffix.empty() ? name.substr(0, std::min(name.size(), width)) : NameWithSuffix(name, suffix, width);
  if (fitted != whole && cut) {
    // Blanks at the end are dropped for the message only; the returned name keeps them.
    std::string shown = fitted;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    cut->push_back({whole, shown});
  }
  return fitted;
}

std::string CutNamesText(const std::vector<CutName>& cut, std::size_t width) {
  if (cut.empty()) return {};
  std::string text = cut.size() == 1 ? "1 name is" : std::to_string(cut.size()) + " names are";
  text += " longer than " + std::to_string(width) + " characters and " + (cut.size() == 1 ? "is" : "are") + " cut: ";
  for (std::size_t i = 0; i < cut.size() && i < 3; ++i)
    text += (i > 0 ? ", \"" : "\"") + cut[i].from + "\" becomes \"" + cut[i].to + "\"";
  if (cut.size() > 3) text += " and " + std::to_string(cut.size() - 3) + " more";
  return text + ".";
}

// The suffix has priority, so numbered names stay distinct as long as it fits. Blanks left at the
// cut go: "Park Lane East" with " 2" in 12 characters keeps "Park Lane ", then gives "Park Lane
// 2".
std::string NameWithSuffix(const std::string& base, const std::string& suffix, std::size_t width) {
  if (suffix.size() >= width) return suffix.substr(0, width);
  std::string head = base.substr(0, std::min(base.size(), width - suffix.size()));
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head + suffix;
}

std::string TrimmedText(const std::string& s) {
  // Text of nothing but blanks has to return here, since substr throws when it starts at npos.
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

double RoundedForReport(double v) { return std::round(v); }

}  // namespace zph::gis
