/*
 * Tries the system's fixed font, then named families, and tests each with QFontInfo, which
 * describes the font really matched rather than the one requested.
 */
#include "editor/platform/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace zph {

QFont FixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (QFontInfo(font).fixedPitch()) return font;
  for (const char* family : {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Courier New",
                             "Monospace"}) {
    // pointSize() is -1 for a font sized in pixels, hence the 10.
    QFont candidate(QString::fromLatin1(family), font.pointSize() > 0 ? font.pointSize() : 10);
    candidate.setStyleHint(QFont::TypeWriter);
    candidate.setFixedPitch(true);
    if (QFontInfo(candidate).fixedPitch()) return candidate;
  }
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace zph
