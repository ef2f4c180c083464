// The deck of a year: the job part (pollutant, site, receptors, links) and
// one standard run whose traffic volumes, emission factors and intersection
// records are the base values of every hour; its meteorology record, if it
// has one, is read and not used. The tables are sized as for --large.
// Throws YearRefused for a deck the model refuses (with the message the
// report would print), a deck with no run or more than one, and a run that
// is not a standard run.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/state/state.h"

namespace kestrel::year {

// A deck, meteorology, profile or limits file the year refuses (status 1).
class YearRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct YearDeck {
  Job job;
  Run base;
  std::string jobText;  // the deck's bytes up to the end of its job part
};

YearDeck ReadYearDeck(std::string_view bytes);

}  // namespace kestrel::year
