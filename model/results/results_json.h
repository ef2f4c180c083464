// The JSON type of the results files: nlohmann's JSON with keys in the order
// they are set and 32-bit floats as numbers.
//
// The library prints a float with the shortest digits of its own algorithm,
// which adds ".0" to whole numbers and, for a few values, one digit more than
// needed; results files hold the shortest text that reads back to the same
// float (std::to_chars), so this type's float printing is replaced here.
// Include this header, never json.hpp directly, wherever a Json is printed.
#pragma once

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kestrel::results {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Names and texts from a deck may hold bytes that are not UTF-8: each such
// byte becomes U+FFFD rather than stopping the file.
inline std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The frame of a results file around its reports, which come one per line
// after the head: HEAD,"reports":[ \n R1 ,\n R2 ... \n]}\n. The writer and
// the merge of shards both frame a file with these.
inline constexpr const char* kReportsOpen = ",\"reports\":[";
inline constexpr const char* kReportsClose = "\n]}\n";
inline const char* ReportSeparator(long long reportsBefore) { return reportsBefore == 0 ? "\n" : ",\n"; }

}  // namespace kestrel::results

NLOHMANN_JSON_NAMESPACE_BEGIN
namespace detail {
template <>
inline void serializer<kestrel::results::Json>::dump_float(float x, std::true_type /*is_ieee_single*/) {
  char* begin = number_buffer.data();
  const auto end = std::to_chars(begin, begin + number_buffer.size(), x).ptr;
  o->write_characters(begin, static_cast<std::size_t>(end - begin));
}
}  // namespace detail
NLOHMANN_JSON_NAMESPACE_END
