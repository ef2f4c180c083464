#pragma once
#include "editor/high/private.h"
