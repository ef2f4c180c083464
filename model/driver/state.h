// The job state lives in model/state/; this name is kept for code written
// before it moved there.
#pragma once

#include "model/state/state.h"
