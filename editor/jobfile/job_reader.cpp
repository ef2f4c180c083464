#include "editor/jobfile/job_reader.h"

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "editor/jobfile/number_text.h"
#include "editor/jobfile/parse_key.h"

namespace zph {
namespace {

// The run-time error numbers of the classic desktop tools, as users know them.
struct ReadError {
  int number;
  const char* description;
};
constexpr ReadError kOverflow{6, "Overflow"};
constexpr ReadError kOutOfRange{9, "Subscript out of range"};
constexpr ReadError kTypeMismatch{13, "Type mismatch"};
constexpr ReadError kPastEnd{62, "Input past end of file"};

// Thrown when the user declines to go on with unfamiliar units. It is kept apart from InputError
// so that ReadFile ends without an error box.
struct Cancelled {};

float ToReal(double v) {
  const float f = static_cast<float>(v);
  if (!std::isfinite(f)) throw kOverflow;
  return f;
}

float Real(const std::string& field) {
  const auto v = ParseDecimal(field);
  if (!v) throw kTypeMismatch;
  return ToReal(*v);
}

std::int16_t Integer(const std::string& field) {
  const auto v = ParseDecimal(field);
  if (!v) throw kTypeMismatch;
  // Halves go to the even neighbour, as the file's integer conversion does.
  const double rounded = std::nearbyint(*v);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw kOverflow;
  return static_cast<std::int16_t>(rounded);
}

class Fields {
 public:
  Fields(const std::string& line, int maxFields) : fields_(ParseKey(line, maxFields)) {}
  int size() const { return static_cast<int>(fields_.size()); }
  // Field k, 1-based; a field the line does not hold counts as 0.
  float RealAt(int k) const { return k <= size() ? Real(fields_[k - 1]) : 0.0f; }
  std::int16_t IntegerAt(int k) const { return k <= size() ? Integer(fields_[k - 1]) : 0; }
  float LeadingAt(int k) const { return k <= size() ? ToReal(LeadingNumber(fields_[k - 1])) : 0.0f; }

 private:
  std::vector<std::string> fields_;
};

std::string DefaultLinkName(int slot) {
  return std::string("Link ") + static_cast<char>('A' + slot - 1);
}

class Reader {
 public:
  Reader(const QStringList& lines, JobModel& job, Platform& platform)
      : lines_(lines), job_(job), platform_(platform) {}

  void Read() {
    job_.NRUNS = 0;
    job_.JOB.Set(Next());
    ReadPollutant();
    ReadSite();
    ReadReceptors();
    ReadLinks();
    ReadRuns();
  }

 private:
  bool AtEnd() const { return next_ >= lines_.size(); }

  std::string Next() {
    if (AtEnd()) throw kPastEnd;
    return lines_[next_++].toLatin1().toStdString();
  }

  void Ask(const char* question) {
    const QString text = QString::fromLatin1(question) + QStringLiteral("\r\nContinue reading this file?");
    if (platform_.MsgBox(text, QString::fromLatin1(kProgramTitle), MsgButtons::OKCancel) !=
        MsgResult::OK)
      throw Cancelled{};
  }

  void ReadPollutant() {
    const std::string line = Next();
    if (line.empty() || line[0] < '0' || line[0] > '9') throw kTypeMismatch;
    job_.PTYP = static_cast<std::int16_t>(line[0] - '0');
    job_.POLLUTANT.Set(std::string_view(line).substr(1));
  }

  static std::int16_t Count(std::int16_t n, int limit) {
    if (n < 0 || n > limit) throw kOutOfRange;
    return n;
  }

  void ReadSite() {
    const Fields f(Next(), 10);
    job_.Z0 = f.RealAt(1);
    job_.MOLWT = f.RealAt(2);
    job_.VS = f.RealAt(3);
    job_.VD = f.RealAt(4);
    const std::int16_t receptors = Count(f.IntegerAt(5), kReceptorSlots);
    const std::int16_t links = Count(f.IntegerAt(6), kLinkSlots);
    job_.NRECP = receptors;
    job_.NLINK = links;
    job_.SCALE = f.RealAt(7);
    // A factor of 0.3 in a job file stands for feet.
    if (job_.SCALE == 0.3f) job_.SCALE = 0.3048f;
    if (job_.SCALE != 1.0f && job_.SCALE != 0.3048f)
      Ask("Sorry, this program is only designed to handle units of meters and feet");
    job_.LNAMEF = f.IntegerAt(8);
    job_.RNAMEF = f.IntegerAt(9);
    job_.ALT = f.RealAt(10);
    if (job_.PTYP != 1) {
      Ask("Sorry, only Carbon Monoxide may be modeled with this program.");
      job_.POLLUTANT.Set("Carbon Monoxide");
      job_.MOLWT = 28.0f;
      job_.VS = job_.VD = 0;
    }
  }

  void ReadReceptors() {
    if (job_.RNAMEF != 0)
      for (int r = 1; r <= job_.NRECP; ++r) job_.Receptor(r).RNAME.Set(Next());
    for (int r = 1; r <= job_.NRECP; ++r) {
      const Fields f(Next(), 3);
      ReceptorRecord& rec = job_.Receptor(r);
      rec.XR = f.RealAt(1);
      rec.YR = f.RealAt(2);
      rec.ZR = f.RealAt(3);
      rec.InUse = true;
    }
  }

  void ReadLinks() {
    const int declared = job_.NLINK;
    if (job_.LNAMEF != 0)
      for (int l = 1; l <= declared; ++l) job_.Link(l).LNAME.Set(Next());
    int slot = 1;
    bool chained = false;  // the record before said the next one continues it
    float endX = 0, endY = 0;  // end 2 of the record before
    for (int position = 1; position <= declared; ++position) {
      LinkRecord& link = job_.Link(slot);
      // A chained record leaves out end 1: it starts where the last one ended.
      const int skipped = chained ? 2 : 0;
      const Fields f(Next(), 10 - skipped);
      link.TYPE = f.IntegerAt(1);
      link.XL1 = chained ? endX : f.RealAt(2);
      link.YL1 = chained ? endY : f.RealAt(3);
      link.XL2 = f.RealAt(4 - skipped);
      link.YL2 = f.RealAt(5 - skipped);
      link.HL = f.RealAt(6 - skipped);
      link.WL = f.RealAt(7 - skipped);
      link.MIXWA = f.RealAt(8 - skipped);
      link.MIXWB = f.RealAt(9 - skipped);
      link.LCONT = f.IntegerAt(10 - skipped);
      chained = link.LCONT == 1;
      endX = link.XL2;
      endY = link.YL2;
      link.InUse = true;
      if (link.TYPE == 6) {
        // The editor cannot hold an intersection: declined or dropped, it
        // never stays in the job, where a save would write it without its
        // geometry record.
        try {
          Ask("Sorry, this program does not do intersections.");
        } catch (const Cancelled&) {
          ClearLink(slot);
          throw;
        }
        DropLink(slot);
        Next();  // the intersection geometry record
        droppedPositions_.push_back(position);
      } else {
        ++slot;
      }
    }
  }

  // Takes the link in `slot` out of the job: the names of the later links
  // move up one slot and the last slot becomes a default, unused one.
  void DropLink(int slot) {
    const int last = job_.NLINK;
    if (job_.LNAMEF != 0)
      for (int l = slot; l < last; ++l) job_.Link(l).LNAME = job_.Link(l + 1).LNAME;
    ClearLink(slot);
    job_.Link(last).LNAME.Set(DefaultLinkName(last));
    --job_.NLINK;
  }

  // Default values and not in use; the name stays.
  void ClearLink(int slot) {
    LinkRecord cleared;
    cleared.LNAME = job_.Link(slot).LNAME;
    job_.Link(slot) = cleared;
  }

  // The link slot of a value's position in a traffic or emission line, or 0
  // for the place of a dropped link.
  int SlotOfPosition(int position) const {
    int before = 0;
    for (int dropped : droppedPositions_) {
      if (dropped == position) return 0;
      if (dropped < position) ++before;
    }
    const int slot = position - before;
    return slot >= 1 && slot <= kLinkSlots ? slot : 0;
  }

  void ReadPerLink(std::array<float, kLinkSlots>& values) {
    const Fields f(Next(), kLinkSlots);
    for (int k = 1; k <= f.size(); ++k) {
      const float v = f.LeadingAt(k);
      if (const int slot = SlotOfPosition(k)) values[slot - 1] = v;
    }
  }

  void ReadRuns() {
    int runs = 0;
    while (!AtEnd()) {
      if (runs == kRunSlots) throw kOutOfRange;
      RunRecord& run = job_.RunSlot(runs + 1);
      ReadHeader(run);
      if (run.NEWVPH != 0) ReadPerLink(run.VPHL);
      if (run.NEWEF != 0) ReadPerLink(run.EFL);
      // One intersection record per intersection link of the file.
      if (run.NEWINT != 0)
        for (std::size_t i = 0; i < droppedPositions_.size(); ++i) Next();
      if (run.NEWMET != 0) ReadMeteorology(run);
      ++runs;
    }
    job_.NRUNS = static_cast<std::int16_t>(runs);
  }

  void ReadHeader(RunRecord& run) {
    const std::string line = Next();
    if (line.size() < 5) throw kTypeMismatch;
    std::int16_t code[5];
    for (int i = 0; i < 5; ++i) {
      if (line[i] < '0' || line[i] > '9') throw kTypeMismatch;
      code[i] = static_cast<std::int16_t>(line[i] - '0');
    }
    run.RTYP = code[0];
    run.NEWVPH = code[1];
    run.NEWEF = code[2];
    run.NEWINT = code[3];
    run.NEWMET = code[4];
  }

  void ReadMeteorology(RunRecord& run) {
    const Fields f(Next(), 11);
    run.BRG = f.RealAt(1);
    run.U = f.RealAt(2);
    run.CLAS = f.IntegerAt(3);
    run.MIXH = f.RealAt(4);
    run.SIGTH = f.RealAt(5);
    if (job_.PTYP == 2) {
      run.AMB = 0;
      run.TEMP = f.RealAt(6);
      run.O3 = f.RealAt(7);
      run.NO = f.RealAt(8);
      run.NO2 = f.RealAt(9);
      run.KR = f.RealAt(10);
    } else {
      run.AMB = f.RealAt(6);
      run.TEMP = f.RealAt(7);
      run.O3 = run.NO = run.NO2 = run.KR = 0;
    }
  }

  const QStringList& lines_;
  qsizetype next_ = 0;
  JobModel& job_;
  Platform& platform_;
  std::vector<int> droppedPositions_;
};

}  // namespace

ReadOutcome ReadFile(const QString& path, JobModel& job, Platform& platform) {
  const TextLines text = platform.ReadTextLines(path);
  if (!text.ok) {
    platform.MsgBox(text.error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
    return ReadOutcome::Failed;
  }
  ReadOutcome outcome = ReadOutcome::Completed;
  try {
    Reader(text.lines, job, platform).Read();
  } catch (const Cancelled&) {
    outcome = ReadOutcome::Cancelled;
  } catch (const ReadError& e) {
    platform.MsgBox(FileError{e.number, QString::fromLatin1(e.description)}.BoxText(),
                    QStringLiteral("ERROR"), MsgButtons::OK);
    outcome = ReadOutcome::Failed;
  }
  // The editor models carbon monoxide only, whatever the file said.
  job.PTYP = 1;
  return outcome;
}

QString AveragingIntervalCaption(int runs) {
  if (runs == 1) return QStringLiteral("Averaging Interval = 1 hour");
  if (runs == 8) return QStringLiteral("Averaging Interval = 8 hours");
  return QStringLiteral("Averaging Interval = ");
}

}  // namespace zph
