#include "model/driver/job_reader.h"

#include <cmath>
#include <string>

#include "model/deck/site_line.h"
#include "model/driver/messages.h"

namespace kestrel {
namespace {

// Miles per hour to metres per second.
constexpr float kMphToMps = 0.44704f;

// Positions, in metres, lie within 10,000 km of the origin: every projected
// grid on Earth does, a single-precision position there keeps a metre's
// resolution, and distances and their squares stay far inside the range of
// the computation's numbers. Beyond it a receptor or a road end is refused.
constexpr float kMaxCoordinate = 1.0e7f;

void CheckCoordinate(const DeckReader& deck, RecordKind kind, int index, const char* name, float metres) {
  if (std::fabs(metres) <= kMaxCoordinate) return;
  deck.FailAt(deck.ValueLine(index), kind,
              std::string(name) + "= \"" + std::string(deck.ValueText(index)) +
                  "\" MUST BE BETWEEN -10000 KM AND 10000 KM.");
}

void ReadSiteLine(DeckReader& deck, RecordWriter& out, Job& job, const Limits& limits) {
  deck.ReadRecord(RecordKind::kSiteLine);
  const SiteLineResult site = ParseSiteLine(deck.line());
  if (site.badColumn != 0) {
    const char c = deck.line()[site.badColumn - 1];
    deck.Fail(RecordKind::kSiteLine, "\"" + std::string(1, c) + "\" IN COLUMN " +
                                         std::to_string(site.badColumn) + " IS NOT PART OF A NUMBER.");
  }
  if (site.badField != 0)
    deck.Fail(RecordKind::kSiteLine, "VALUE " + std::to_string(site.badField) + " IS OUT OF RANGE.");
  const SiteLine& s = site.values;
  job.Z0 = s.Z0;
  job.MOLWT = s.MOLWT;
  job.VS = s.VS;
  job.VD = s.VD;
  job.NRECP = s.NRECP;
  job.NLINK = s.NLINK;
  job.SCALE = s.SCALE;
  job.LNAMEF = s.LNAMEF;
  job.RNAMEF = s.RNAMEF;
  job.ALT = s.ALT;

  if (job.PTYP <= 1) {
    job.MOLWT = 28;
    job.VS = 0;
  } else if (job.PTYP == 2) {
    job.MOLWT = 46;
    job.VS = 0;
    job.twoDecimals = true;
  } else if (job.PTYP == 3) {
    job.VS = 0;
  } else if (job.PTYP > 4) {
    StopPollutantType(out);
  }
  // The tables hold 20 receptors and 20 links (a large job's up to the large
  // limits): a larger deck is refused.
  if (job.NRECP < 1 || job.NRECP > limits.receptors)
    deck.Fail(RecordKind::kSiteLine, "NRECP= " + std::to_string(job.NRECP) + " MUST BE 1 TO " +
                                         std::to_string(limits.receptors) + ".");
  if (job.NLINK < 1 || job.NLINK > limits.links)
    deck.Fail(RecordKind::kSiteLine, "NLINK= " + std::to_string(job.NLINK) + " MUST BE 1 TO " +
                                         std::to_string(limits.links) + ".");
  if (limits.large) {
    job.SizeTables(job.NRECP, job.NLINK);
    job.large = true;
  }
  // Every length becomes SCALE times its input value: 0 would collapse the links.
  if (!(job.SCALE > 0)) deck.Fail(RecordKind::kSiteLine, "SCALE MUST BE GREATER THAN 0.");
  // The vertical spread grows with the roughness to the power 0.07: a
  // surface without roughness has no spread.
  if (!(job.Z0 > 0)) deck.Fail(RecordKind::kSiteLine, "Z0 MUST BE GREATER THAN 0.");

  job.vs = job.VS / 100.0f;
  job.vd = job.VD / 100.0f;
  job.vdEffective = job.vd - job.vs / 2.0f;
  job.altitude = job.ALT * job.SCALE;
  if (job.altitude < 0 || job.altitude > 10000) StopAltitude(out, job.ALT);
}

void ReadReceptors(DeckReader& deck, Job& job) {
  if (job.RNAMEF != 0)
    for (int i = 0; i < job.NRECP; ++i) {
      deck.ReadRecord(RecordKind::kReceptorName);
      job.receptors[i].RNAME.Assign(deck.Columns(1, 8));
    }
  for (int i = 0; i < job.NRECP; ++i) {
    Receptor& r = job.receptors[i];
    deck.ReadFree(RecordKind::kReceptorPosition, {r.XR, r.YR, r.ZR});
    r.x = r.XR * job.SCALE;
    r.y = r.YR * job.SCALE;
    r.z = r.ZR * job.SCALE;
    CheckCoordinate(deck, RecordKind::kReceptorPosition, 0, "XR", r.x);
    CheckCoordinate(deck, RecordKind::kReceptorPosition, 1, "YR", r.y);
    CheckCoordinate(deck, RecordKind::kReceptorPosition, 2, "ZR", r.z);
  }
}

void ReadIntersectionGeometry(DeckReader& deck, Job& job, int j) {
  Link& l = job.links[j];
  l.intersection = job.nIntersections;
  job.intersectionLinks[job.nIntersections++] = j;
  deck.ReadFree(RecordKind::kIntersectionGeometry, {l.STPL, l.DCLT, l.ACCT, l.SPD});
  // The modal rates divide by these times and the speed.
  const char* names[] = {"DCLT", "ACCT", "SPD"};
  const float values[] = {l.DCLT, l.ACCT, l.SPD};
  for (int v = 0; v < 3; ++v)
    if (!(values[v] > 0))
      deck.FailAt(deck.ValueLine(v + 1), RecordKind::kIntersectionGeometry,
                  std::string(names[v]) + "= \"" + std::string(deck.ValueText(v + 1)) +
                      "\" MUST BE GREATER THAN 0.");
  l.stpl = l.STPL * job.SCALE;
  l.ldcl = l.SPD / 2.0f * l.DCLT * kMphToMps;
  l.lacc = l.SPD / 2.0f * l.ACCT * kMphToMps;
}

// An intersection approach is walked in elements one mixing-zone width long,
// and every element counts each queued vehicle, so its cost grows with its
// length in widths and with its queue. An approach is refused when it is
// longer than the model's 10 km reach or than 1000 widths, or when its stop
// line lies beyond its end (the queue, at most the stop line distance over
// 7 m a vehicle, is then bounded too).
// `linkLine` is the line of the link record; the geometry record is the
// latest free-form record read.
// The stop line and the link's ends are each rounded to a float on their way
// to metres, so a stop line typed exactly at the end of a link in feet can
// land a few micrometres past it. In the deck's own unit there is no such
// rounding: a stop line no farther than the end there is at the end, and is
// computed as at the end (the last float not past it).
bool StopLineBeyondEnd(Link& l) {
  if (static_cast<double>(l.stpl) <= l.length) return false;
  const double dx = static_cast<double>(l.XL2) - static_cast<double>(l.XL1);
  const double dy = static_cast<double>(l.YL2) - static_cast<double>(l.YL1);
  if (!(static_cast<double>(l.STPL) <= std::sqrt(dx * dx + dy * dy))) return true;
  float end = static_cast<float>(l.length);
  if (static_cast<double>(end) > l.length) end = std::nextafter(end, 0.0f);
  l.stpl = end;
  return false;
}

void CheckIntersectionExtent(DeckReader& deck, Link& l, int j, int linkLine) {
  const std::string link = "LINK " + std::to_string(j + 1);
  if (l.length > 10000.0 || l.length > 1000.0 * static_cast<double>(l.w))
    deck.FailAt(linkLine, RecordKind::kLinkRecord,
                link + ": AN INTERSECTION APPROACH MAY BE AT MOST 10 KM AND 1000 MIXING ZONE WIDTHS LONG.");
  if (StopLineBeyondEnd(l))
    deck.FailAt(deck.ValueLine(0), RecordKind::kIntersectionGeometry,
                link + ": THE STOP LINE LIES BEYOND THE END OF THE LINK.");
}

void ReadLink(DeckReader& deck, RecordWriter& out, Job& job, int j, bool chained) {
  Link& l = job.links[j];
  if (chained) {
    const Link& previous = job.links[j - 1];
    deck.ReadFree(RecordKind::kLinkRecord, {l.TYPE, l.XL2, l.YL2, l.HL, l.WL, l.MIXWA, l.MIXWB, l.LCONT});
    l.XL1 = previous.XL2;
    l.YL1 = previous.YL2;
  } else {
    deck.ReadFree(RecordKind::kLinkRecord,
                  {l.TYPE, l.XL1, l.YL1, l.XL2, l.YL2, l.HL, l.WL, l.MIXWA, l.MIXWB, l.LCONT});
  }
  const int lineOfType = deck.ValueLine(0);
  const int wlIndex = chained ? 4 : 6;
  if (l.TYPE < kAtGrade || l.TYPE > kIntersection)
    deck.FailAt(lineOfType, RecordKind::kLinkRecord,
                "TYPE= " + std::to_string(l.TYPE) + " IS NOT A LINK TYPE (1 TO 6).");
  // The spreads and the element walk divide by the mixing zone width.
  if (!(l.WL > 0))
    deck.FailAt(deck.ValueLine(wlIndex), RecordKind::kLinkRecord,
                "WL= \"" + std::string(deck.ValueText(wlIndex)) + "\" MUST BE GREATER THAN 0.");
  if (!chained) {
    CheckCoordinate(deck, RecordKind::kLinkRecord, 1, "XL1", l.XL1 * job.SCALE);
    CheckCoordinate(deck, RecordKind::kLinkRecord, 2, "YL1", l.YL1 * job.SCALE);
  }
  CheckCoordinate(deck, RecordKind::kLinkRecord, chained ? 1 : 3, "XL2", l.XL2 * job.SCALE);
  CheckCoordinate(deck, RecordKind::kLinkRecord, chained ? 2 : 4, "YL2", l.YL2 * job.SCALE);
  const int lastLine = deck.lineNumber();

  if (l.TYPE == kIntersection) {
    if (job.PTYP != 1) StopIntersectionPollutant(out);
    ReadIntersectionGeometry(deck, job, j);
  }

  l.x1 = l.XL1 * job.SCALE;
  l.y1 = l.YL1 * job.SCALE;
  l.x2 = l.XL2 * job.SCALE;
  l.y2 = l.YL2 * job.SCALE;
  l.h = l.HL * job.SCALE;
  l.w = l.WL * job.SCALE;
  l.mixwa = l.MIXWA * job.SCALE;
  l.mixwbNeg = -(l.MIXWB * job.SCALE);
  const double dx = static_cast<double>(l.x2) - static_cast<double>(l.x1);
  const double dy = static_cast<double>(l.y2) - static_cast<double>(l.y1);
  l.length = std::sqrt(dx * dx + dy * dy);
  // The computation divides by the length and walks it in elements.
  if (l.length == 0)
    deck.FailAt(lastLine, RecordKind::kLinkRecord,
                "LINK " + std::to_string(j + 1) + " HAS BOTH ENDS AT THE SAME POINT.");
  if (!std::isfinite(l.length))
    deck.FailAt(lastLine, RecordKind::kLinkRecord, "LINK " + std::to_string(j + 1) + " IS TOO LONG.");
  if (l.IsCanyon()) job.hasCanyonLink = true;

  if (static_cast<double>(l.w) > l.length) StopLinkLength(out);
  if (std::fabs(l.h) > 10.0f) StopSourceHeight(out);
  if (l.TYPE == kIntersection) CheckIntersectionExtent(deck, l, j, lastLine);
}

void ReadLinks(DeckReader& deck, RecordWriter& out, Job& job) {
  if (job.LNAMEF != 0)
    for (int j = 0; j < job.NLINK; ++j) {
      deck.ReadRecord(RecordKind::kLinkName);
      job.links[j].LNAME.Assign(deck.Columns(1, 12));
    }
  for (int j = 0; j < job.NLINK; ++j) ReadLink(deck, out, job, j, j > 0 && job.links[j - 1].LCONT == 1);
}

bool Within(float value, float target) { return value >= 0.99f * target && value <= 1.01f * target; }

void SetUnits(Job& job) {
  if (Within(job.SCALE, 1.0f)) {
    job.UNITS.Assign("(M) ");
    return;
  }
  if (Within(job.SCALE, 0.3048f)) {
    job.UNITS.Assign("(FT)");
    return;
  }
  // Neither metres nor feet: the report shows metres throughout.
  job.UNITS.Assign("(M) ");
  job.metreEcho = true;
  for (int i = 0; i < job.NRECP; ++i) {
    Receptor& r = job.receptors[i];
    r.XR = r.x;
    r.YR = r.y;
    r.ZR = r.z;
  }
  for (int j = 0; j < job.NLINK; ++j) {
    Link& l = job.links[j];
    l.XL1 = l.x1;
    l.YL1 = l.y1;
    l.XL2 = l.x2;
    l.YL2 = l.y2;
    l.HL = l.h;
    l.WL = l.w;
    l.MIXWA = l.mixwa;
    l.MIXWB = -l.mixwbNeg;
    l.STPL = l.stpl;
  }
  job.ALT = job.altitude;
}

}  // namespace

void ReadJob(DeckReader& deck, RecordWriter& out, Job& job, const Limits& limits) {
  deck.ReadRecord(RecordKind::kJobTitle);
  job.JOB.Assign(deck.Columns(1, 40));
  deck.ReadRecord(RecordKind::kPollutant);
  job.PTYP = deck.Digit(1);
  job.POLLUTANT.Assign(deck.Columns(2, 30));
  ReadSiteLine(deck, out, job, limits);
  ReadReceptors(deck, job);
  ReadLinks(deck, out, job);
  SetUnits(job);
}

}  // namespace kestrel
