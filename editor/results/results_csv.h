// The results as comma-separated values, the same text Kestrel writes for
// them: a header row "report,kind,run_index,run,receptor_index,receptor,x,
// y,z,pollutant,unit,concentration,ambient,bearing" and one share column per
// link named by its position and name ("share_1_route_9_north"), then one row
// per report and receptor (its run_index the position of its first run, its
// run field "3 Peak hour", a group's runs joined by "; "; a group's ambient
// and link fields empty); fields quoted as RFC 4180 asks, numbers with a
// point and the shortest text that reads back to the same 32-bit value.
#pragma once

#include <QByteArray>
#include <QString>

namespace zph {

struct ResultsFile;

QByteArray ResultsCsv(const ResultsFile& file);

// A link's share column: "share_", its 1-based position, and its name in
// lower-case ASCII letters and digits, other characters run together into
// one "_" ("Route 9, north" of link 1: "share_1_route_9_north").
QString ShareColumn(int link, const QString& name);

// The text as one RFC 4180 field: quoted, quotes doubled, when it holds a
// comma, a quote or a line break.
QString CsvField(const QString& text);

// The shortest decimal text that reads back to `value` ("0.1", "35", "1e-05");
// empty for a value that is not a finite number.
QString FloatText(float value);

}  // namespace zph
