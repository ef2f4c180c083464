/*
 * Looks for the sidecar next to a deck and turns its text into a placement. Each failure after the
 * sidecar is found ends in nullopt plus a warning, so the caller can go on without a place.
 */
#include "model/cli/deck_placement.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "model/files/atomic_file.h"

namespace kestrel::cli {
namespace {

// A coordinate system's text is a line or a few; a larger file is no sidecar.
constexpr std::uintmax_t kMaxSidecarBytes = 1 << 20;

}  // namespace

std::filesystem::path PlacementPath(const std::filesystem::path& deck) {
  std::filesystem::path sidecar = deck;
  // Only the last extension goes: job.v2.dat gives job.v2.prj, and job gives job.prj.
  return sidecar.replace_extension(".prj");
}

std::optional<results::Placement> ReadPlacement(const std::filesystem::path& deck, std::string* warning) {
  const std::filesystem::path path = PlacementPath(deck);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  const std::string name = files::QuotedPath(path.string());
  const std::string unplaced = "; the results carry no coordinate system";
  // The size is asked only of a regular file; if that fails, file_size returns the largest value,
  // which lands in this same warning.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxSidecarBytes) {
    *warning = name + " is not a coordinate system's file" + unplaced;
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open has set failbit without eofbit, and is caught here.
  if (!in.good() && !in.eof()) {
    *warning = "cannot read " + name + ": " + std::generic_category().message(errno != 0 ? errno : EIO) + unplaced;
    return std::nullopt;
  }
  std::string why;
  std::optional<results::Placement> placement = results::ParsePlacement(text.str(), &why);
  if (!placement) *warning = name + ": " + why + unplaced;
  return placement;
}

}  // namespace kestrel::cli
