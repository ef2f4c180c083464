#pragma once
#include "editor/high/h.h"
#include "editor/high/private.h"
