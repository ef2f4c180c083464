// The rankings the statistics keep of a receptor's values as they come in
// time order: the two highest hours, and the highest running averages with
// enough of them kept to find the highest that does not overlap the first.
// Ties rank the earlier value first. A value's serial is the hour (or the
// end hour) it belongs to.
#pragma once

#include <array>
#include <cmath>
#include <limits>

namespace kestrel::statistics {

inline constexpr long long kNoTime = -1;

struct Ranked {
  float value = std::numeric_limits<float>::quiet_NaN();
  long long serial = kNoTime;
  bool Has() const { return serial != kNoTime; }
};

// The higher of two: the earlier on a tie; an absent one never wins.
inline const Ranked& Higher(const Ranked& a, const Ranked& b) {
  if (!b.Has()) return a;
  if (!a.Has()) return b;
  return b.value > a.value || (b.value == a.value && b.serial < a.serial) ? b : a;
}

class TopTwo {
 public:
  void Add(float value, long long serial) {
    if (!first_.Has() || value > first_.value) {
      second_ = first_;
      first_ = {value, serial};
    } else if (!second_.Has() || value > second_.value) {
      second_ = {value, serial};
    }
  }
  const Ranked& first() const { return first_; }
  const Ranked& second() const { return second_; }

 private:
  Ranked first_, second_;
};

// Windows of `kSpan` hours: two overlap when their ends are fewer than kSpan
// hours apart. At most 2 kSpan - 1 windows overlap the highest (itself
// included), so the highest of the others is among the 2 kSpan highest.
class TopWindows {
 public:
  static constexpr int kSpan = 8;
  static constexpr int kKept = 2 * kSpan;

  // Ends come in increasing order.
  void Add(float value, long long end) {
    int at = count_;
    while (at > 0 && items_[at - 1].value < value) --at;
    if (at >= kKept) return;
    for (int k = count_ < kKept ? count_ : kKept - 1; k > at; --k) items_[k] = items_[k - 1];
    items_[at] = {value, end};
    if (count_ < kKept) ++count_;
  }
  Ranked Highest() const { return count_ > 0 ? items_[0] : Ranked{}; }
  // The highest whose window does not overlap the highest's.
  Ranked SecondApart() const {
    for (int k = 1; k < count_; ++k) {
      const long long apart = items_[k].serial - items_[0].serial;
      if (apart >= kSpan || apart <= -kSpan) return items_[k];
    }
    return {};
  }

 private:
  std::array<Ranked, kKept> items_{};
  int count_ = 0;
};

}  // namespace kestrel::statistics
