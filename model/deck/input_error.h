// A deck that cannot be read, or a value the model refuses before it is
// used: the deck line, the kind of record and what is wrong with it. The
// driver prints it as one report record, then stops the program.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

enum class RecordKind {
  kJobTitle,
  kPollutant,
  kSiteLine,
  kReceptorName,
  kReceptorPosition,
  kLinkName,
  kLinkRecord,
  kIntersectionGeometry,
  kRunHeader,
  kTrafficVolumes,
  kEmissionFactors,
  kIntersectionRun,
  kMeteorology,
};

std::string_view RecordKindName(RecordKind kind);  // "LINK RECORD"

struct InputError {
  int line = 0;  // deck line number, 1-based
  RecordKind kind = RecordKind::kJobTitle;
  std::string problem;  // "\"1O.0\" IS NOT A NUMBER."

  // ` INPUT ERROR IN LINE 7 (LINK RECORD): "1O.0" IS NOT A NUMBER.` without
  // the leading control blank.
  std::string Text() const;
};

}  // namespace kestrel
