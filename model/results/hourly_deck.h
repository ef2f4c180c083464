// The deck of a year's hours (`--write-deck FILE`): the deck's job part as
// it was read, then one standard run per computed hour, named by its time
// ("20100704 17"), with the hour's traffic volumes and emission factors
// (written again only when they change), the base run's intersection
// records in the first run, and the hour's meteorology, every number as the
// shortest text that reads back to the value the year used. The classic
// program run on it (with --large beyond 24 runs) computes every hour to the
// same concentrations.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/results/year_file.h"

namespace kestrel::results {

std::unique_ptr<YearFile> OpenHourlyDeck(const std::filesystem::path& path, const Job& job,
                                           std::string_view jobText, std::string* error);

}  // namespace kestrel::results
