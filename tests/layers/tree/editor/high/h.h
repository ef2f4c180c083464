#pragma once
#include "editor/low/a.h"
#include "editor/high/private.h"
#include "h2.h"
