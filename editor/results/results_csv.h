// The results as comma-separated values, the same text Kestrel writes for
// them: a header row "report,kind,run,receptor,x,y,z,concentration,ambient,
// bearing" and one column per link named by the link, then one row per
// report and receptor (its run field "3 Peak hour", a group's runs joined by
// "; "; a group's ambient and link fields empty); fields quoted as RFC 4180
// asks, numbers with a point and the shortest text that reads back to the
// same 32-bit value.
#pragma once

#include <QByteArray>
#include <QString>

namespace zph {

struct ResultsFile;

QByteArray ResultsCsv(const ResultsFile& file);

// The shortest decimal text that reads back to `value` ("0.1", "35", "1e-05");
// empty for a value that is not a finite number.
QString FloatText(float value);

}  // namespace zph
