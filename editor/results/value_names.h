// Names for what a column of values holds, as GIS layers and spreadsheets
// take them: lower-case ASCII letters, digits and "_", starting with a
// letter, never an SQL keyword a GIS would have to quote.
//  - a run: its name cleaned ("Peak hour" -> "peak_hour"); an hour named by
//    its time gets "hour_" before it ("2010-07-04 17" -> "hour_2010_07_04_17");
//    a run group: its first and last runs ("hour_1_to_hour_8");
//  - a statistic: pollutant, unit, averaging period and statistic
//    ("co_ppm_1h_max2" for the second-highest 1-hour value of carbon monoxide).
#pragma once

#include <QString>
#include <QStringList>

namespace zph {

struct ResultsReport;

// `text` in lower-case ASCII letters and digits, every run of other
// characters one "_", none at either end ("Route 9, north" -> "route_9_north").
QString CleanName(const QString& text);

// A report's value field; `index` (1-based) names a report whose runs have no name.
QString ReportFieldName(const ResultsReport& report, int index);

// "co", "no2", "pm", or the cleaned name of an inert gas ("gas" when it has none).
QString PollutantPrefix(int pollutantType, const QString& pollutantName);
// "ppm", "ug_m3": the unit as a field name takes it ("UG/M**3" -> "ug_m3").
QString UnitPart(const QString& unit);

// Makes every name unique (a second "hour_1" becomes "hour_1_2") and none
// equal to `taken` or a keyword; compared without regard to case, as
// SQLite does.
QStringList UniqueFieldNames(const QStringList& names, const QStringList& taken);

}  // namespace zph
