#pragma once
#include "editor/low/a.h"
