/*
 * Turns the results of a run into named numbers with units for export. ResultColumns lines the
 * reports up with the job's receptors in use and makes a column of each, while ReportField takes
 * one report together with its positions. Both build on ReportFieldName for names and mark a
 * missing value with NaN.
 */
#include "editor/gis/result_columns.h"

#include <algorithm>
#include <cmath>

#include "editor/results/value_names.h"
#include "editor/tables/receptor_columns.h"

namespace zph::gis {

const std::vector<std::string>& ReceptorFields() {
  // Built on the first call and kept, so the returned reference stays valid; columns without an
  // exportName are left out.
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> f = {"receptor_index", "name"};
    for (const ReceptorColumn& c : kReceptorColumns)
      if (c.exportName) f.push_back(c.exportName);
    return f;
  }();
  return fields;
}

std::string UnitText(const QString& unit) {
  if (unit.toUpper().startsWith(QLatin1String("UG/M"))) return "ug/m3";
  return unit.toLower().toStdString();
}

ReceptorValues ResultColumns(const ResultsFile& results, const JobModel& job) {
  int inUse = 0;
  for (int r = 1; r <= job.ReceptorSlots(); ++r) inUse += job.Receptor(r).InUse;
  ReceptorValues out;
  out.unit = UnitText(results.unit);
  out.pollutant = results.pollutantName.toStdString();
  QStringList names, taken;
  for (const std::string& f : ReceptorFields()) taken << QString::fromStdString(f);
  for (std::size_t n = 0; n < results.reports.size(); ++n) {
    const ResultsReport& report = results.reports[n];
    // One report with another count drops the columns of all reports; the unit and pollutant are
    // still returned.
    if (static_cast<int>(report.receptors.size()) != inUse) return {out.unit, out.pollutant, {}};
    names << ReportFieldName(report, static_cast<int>(n) + 1);
    ValueColumn column{"", QStringLiteral("%1 (%2)").arg(report.Label(static_cast<int>(n) + 1), UnitText(report.unit).c_str()).toStdString(), {}};
    for (int k = 1; k <= inUse; ++k) {
      // A receptor missing from the report still gets an entry, so values[k - 1] belongs to
      // receptor k in every column.
      const ResultsReceptor* r = report.Receptor(k);
      column.values.push_back(r ? AsTyped(r->concentration) : std::nan(""));
    }
    out.columns.push_back(std::move(column));
  }
  // Names are made unique once all are known; names and out.columns grew in step, so index n fits
  // both.
  const QStringList unique = UniqueFieldNames(names, taken);
  for (std::size_t n = 0; n < out.columns.size(); ++n) out.columns[n].name = unique[static_cast<qsizetype>(n)].toStdString();
  return out;
}

}  // namespace zph::gis

namespace zph::gis {

ReceptorField ReportField(const ResultsFile& results, int report, const std::vector<double>& edges) {
  const ResultsReport& r = results.reports[static_cast<std::size_t>(report)];
  ReceptorField field;
  field.name = ReportFieldName(r, report + 1).toStdString();
  field.title = r.Label(report + 1).toStdString();
  field.unit = UnitText(r.unit);
  field.edges = edges;
  // Pointers are sorted, so the results stay untouched: indexes 3, 1, 2 come out as 1, 2, 3.
  std::vector<const ResultsReceptor*> byIndex;
  for (const ResultsReceptor& receptor : r.receptors) byIndex.push_back(&receptor);
  std::sort(byIndex.begin(), byIndex.end(), [](auto* a, auto* b) { return a->index < b->index; });
  for (const ResultsReceptor* receptor : byIndex) {
    field.points.push_back({AsTyped(receptor->x), AsTyped(receptor->y)});
    // An infinite value becomes NaN too, and its point is kept so both lists stay equally long.
    field.values.push_back(std::isfinite(receptor->concentration) ? AsTyped(receptor->concentration) : std::nan(""));
  }
  return field;
}

}  // namespace zph::gis
