/*
 * Puts an InputError into words: Text joins the line number, the name from RecordKindName and the
 * problem into one message.
 */
#include "model/deck/input_error.h"

namespace kestrel {

std::string_view RecordKindName(RecordKind kind) {
  // Without a default label, a compiler can warn when a new enumerator has no name here.
  switch (kind) {
    case RecordKind::kJobTitle: return "JOB TITLE";
    case RecordKind::kPollutant: return "POLLUTANT RECORD";
    case RecordKind::kSiteLine: return "SITE LINE";
    case RecordKind::kReceptorName: return "RECEPTOR NAME";
    case RecordKind::kReceptorPosition: return "RECEPTOR POSITION";
    case RecordKind::kLinkName: return "LINK NAME";
    case RecordKind::kLinkRecord: return "LINK RECORD";
    case RecordKind::kIntersectionGeometry: return "INTERSECTION GEOMETRY";
    case RecordKind::kRunHeader: return "RUN HEADER";
    case RecordKind::kTrafficVolumes: return "TRAFFIC VOLUMES";
    case RecordKind::kEmissionFactors: return "EMISSION FACTORS";
    case RecordKind::kIntersectionRun: return "INTERSECTION RUN RECORD";
    case RecordKind::kMeteorology: return "METEOROLOGY RECORD";
  }
  // Reached only by a value that is none of the enumerators, so that the function still returns a
  // usable name.
  return "RECORD";
}

std::string InputError::Text() const {
  std::string text = "INPUT ERROR IN LINE " + std::to_string(line) + " (";
  text += RecordKindName(kind);
  text += "): ";
  text += problem;
  return text;
}

}  // namespace kestrel
