// The NAME.prj beside a deck file (its extension replaced, or added): where
// the job lies on the earth (results/placement.h). A deck without one, or
// read from standard input, has no place; a sidecar that cannot be read or
// holds no projected coordinate system gives a warning naming it and why,
// and the results go without a place: the deck still runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/results/placement.h"

namespace kestrel::cli {

std::filesystem::path PlacementPath(const std::filesystem::path& deck);

// nullopt without a warning when there is no sidecar.
std::optional<results::Placement> ReadPlacement(const std::filesystem::path& deck, std::string* warning);

}  // namespace kestrel::cli
