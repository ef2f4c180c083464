#pragma once
#include "editor/base.h"
#include "editor/low/b.h"
