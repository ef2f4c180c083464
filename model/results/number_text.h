// Numbers in results files: the shortest text that reads back to the same
// 32-bit value ("3", "0.1", "4512345.5", "1e-05"), the same on every
// machine. Not-a-number and infinities have no such text: "" here, null in JSON.
#pragma once

#include <string>

namespace kestrel::results {

std::string NumberText(float value);

}  // namespace kestrel::results
