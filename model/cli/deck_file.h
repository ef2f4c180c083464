// A deck file read whole, as bytes (its hash goes into the results files).
#pragma once

#include <istream>
#include <string>

namespace kestrel::cli {

// False with `error` naming the file and the system's reason.
bool ReadDeckFile(const std::string& path, std::string* bytes, std::string* error);
// Standard input to its end.
std::string ReadAll(std::istream& in);

}  // namespace kestrel::cli
