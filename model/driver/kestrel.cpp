#include "model/driver/kestrel.h"

namespace kestrel {

int RunKestrel(std::istream&, std::ostream&, std::ostream&) { return 0; }

}  // namespace kestrel
