// CheckData: one typed value, judged by its variable key at the moment it is
// entered. The empty text counts as 0; bounds are inclusive. Lengths use the
// metre bounds when SCALE is exactly 1.0 and the feet bounds otherwise.
// Positions and the temperature take any number.
#pragma once

#include <QString>

#include <optional>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

// The message that rejects `value` under `key`, or nullopt when it passes.
// `varRefWL` is the mixing zone width of the link whose canyon/bluff mixing
// width (key MIXW) is judged.
std::optional<QString> CheckDataMessage(const QString& value, const QString& key, float scale,
                                        float varRefWL = 0);

// Whether `key` names a rule. Every key of the grids' columns and of the
// boxes does; a key that names none would let any number through.
bool IsCheckKey(const QString& key);

// True when acceptable; otherwise shows the reason (OK, exclamation, `title`)
// and returns false.
bool CheckData(Platform& platform, const JobModel& job, const QString& title, const QString& value,
               const QString& key, float varRefWL = 0);

}  // namespace zph
