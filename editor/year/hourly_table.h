// A year's table of hours as Kestrel year writes it (--hourly FILE.csv):
// the header `time,receptor,name,x,y,concentration` (link shares after it
// are passed over), then one row per computed hour and receptor, the hours
// in time order and each hour's receptors in the deck's order. Read once,
// mapped (the file may run to hundreds of megabytes), into one 32-bit value
// per computed hour and receptor, so that any receptor's hours come at
// once: 4 bytes a receptor-hour.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zph {

class HourlyTable {
 public:
  // nullopt with `error` naming the file, the line and what is wrong.
  static std::optional<HourlyTable> Read(const QString& path, int receptors, QString* error);

  int Receptors() const { return receptors_; }
  // The computed hours, by their serial (model/met/hour_time.h), in order.
  const std::vector<long long>& Hours() const { return hours_; }
  // Receptor `receptor`'s value (its deck number, 1-based) at each computed hour.
  std::vector<float> Values(int receptor) const;

 private:
  int receptors_ = 0;
  std::vector<long long> hours_;
  std::vector<float> values_;  // hour by hour, receptors in order
};

}  // namespace zph
