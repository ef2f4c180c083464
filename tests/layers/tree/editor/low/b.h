#pragma once
#include "editor/high/h.h"
