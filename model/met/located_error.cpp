/*
 * Builds the one-line message of an input error, leaving out the line, column and field where they
 * are 0 or empty.
 */
#include "model/met/located_error.h"

namespace kestrel::met {

std::string LocatedError::Text() const {
  std::string text = file;
  if (line > 0) text += " line " + std::to_string(line);
  if (column > 0) text += ", column " + std::to_string(column);
  if (!field.empty()) text += " (" + field + ")";
  return text + ": " + problem;
}

}  // namespace kestrel::met
