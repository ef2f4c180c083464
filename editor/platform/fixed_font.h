// A fixed-pitch font that this machine really has: the report's columns and
// the help texts' little tables line up only in one. Some platforms (a bare
// X server, the offscreen one) offer no fixed system font, so a monospace
// family is then asked for by name.
#pragma once

#include <QFont>

namespace zph {

QFont FixedPitchFont();

}  // namespace zph
