// A deck read whole, as bytes (its hash goes into the results files), and
// never more than the largest deck a large job can hold: a file that never
// ends (/dev/zero) is refused, not read until memory runs out.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace kestrel::cli {

// The largest deck: 8784 runs each giving new traffic, emission factors and
// intersection data for 2000 links (16,000 numbers a run), every number
// written 16 characters wide, with the receptors and links of the largest
// job, is about 2.25 GB.
inline constexpr std::size_t kMaxDeckBytes = 2'500'000'000;

// False with `error` naming the file and the system's reason, or the limit.
bool ReadDeckFile(const std::string& path, std::string* bytes, std::string* error);
// The same for another input file of at most kMaxDeckBytes, `what` naming
// it in the error ("meteorology file").
bool ReadInputFile(const std::string& path, const char* what, std::string* bytes, std::string* error);
// Standard input to its end; false with `error` past `limit` bytes.
bool ReadDeckStream(std::istream& in, std::size_t limit, std::string* bytes, std::string* error);

}  // namespace kestrel::cli
