/*
 * Exports a job's links and receptors as vector layers, with computed values attached to the
 * receptors when there are any. ExportJob checks that the job can be exported, then hands a Writer
 * to WriteVectorFile: once for a GeoPackage, which holds both layers, or once per layer for
 * GeoJSON. Writer walks the job's slots, skips those not in use, and moves their coordinates from
 * job units to the CRS. The result lists the files that were completed, even when a later one
 * fails.
 */
#include "editor/gis/gis_export.h"

#include <QString>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "editor/gis/gdal_files.h"
#include "editor/gis/gdal_session.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/link_columns.h"
#include "editor/tables/receptor_columns.h"

namespace zph::gis {
namespace {

// Latin-1 text becomes the UTF-8 that GDAL expects, without its trailing blanks: "MAIN ST   "
// gives "MAIN ST".
std::string Utf8(const std::string& latin1) {
  QString s = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s.toUtf8().toStdString();
}

// Indexed by a link's TYPE, 1 to 6; the empty entry fills index 0.
const char* kTypeNames[] = {"", "At-Grade", "Depressed", "Fill", "Bridge", "Parking Lot", "Intersection"};

// A link's attributes beside its name and type: the numbers of its columns
// (link_columns.h), then each run's activity values (activity_fields.h).
constexpr int ExportedLinkValues() {
  int n = 0;
  // A column with a null exportName is not exported; the same test decides which fields Links
  // adds, so the count and the layer agree.
  for (const LinkColumn& c : kLinkColumns) n += c.exportName != nullptr;
  return n;
}
constexpr int ExportedRunValues() {
  int n = 0;
  for (const ActivityField& f : kActivityFields) n += f.exportName != nullptr;
  return n;
}
std::string RunAttribute(const ActivityField& f, int h) { return std::string(f.exportName) + "_" + std::to_string(h); }

// A GeoPackage table is an SQLite table, of at most 2000 columns: the
// links layer has its key, its geometry, the name, type and type name, the
// link's values and those of each run.
constexpr int kGeoPackageColumns = 2000;
int LinkLayerColumns(const JobModel& job) {
  // The 2 stands for key and geometry, the 3 for name, type and type name. Any field added to
  // Links must be counted here too, or the check in ExportJob lets through a table that is too
  // wide.
  return 2 + 3 + ExportedLinkValues() + ExportedRunValues() * job.RunsInUse();
}

class Writer {
 public:
  // The job and the values are held by reference, so both must outlive the Writer; the frame keeps
  // its own copy of the reference.
  Writer(const JobModel& job, const GeoReference& ref, const ReceptorValues& values, ExportFormat format)
      : job_(job), frame_(ref, job.SCALE), values_(values), format_(format) {
    srs_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    srs_.importFromWkt(ref.wkt.c_str());
  }

  bool Links(GDALDataset& ds, std::string* error) {
    OGRLayer* layer = CreateLayer(ds, srs_, format_, {"links", wkbLineString, "The job's links", {}});
    if (!layer) return Fail("links", error);
    AddField(*layer, "name", OFTString);
    AddField(*layer, "type", OFTInteger);
    AddField(*layer, "type_name", OFTString);
    for (const LinkColumn& c : kLinkColumns)
      if (c.exportName) AddField(*layer, c.exportName, OFTReal);
    // Fields are made run by run, before the first feature, since a feature takes its fields from
    // the layer's definition. The names count runs from 1 without gaps, while RunSlot finds where
    // each run is stored.
    for (int h = 1; h <= job_.RunsInUse(); ++h)
      for (const ActivityField& f : kActivityFields)
        if (f.exportName) AddField(*layer, RunAttribute(f, h).c_str(), OFTReal);
    for (int l = 1; l <= job_.LinkSlots(); ++l) {
      const LinkRecord& link = job_.Link(l);
      if (!link.InUse) continue;
      OGRFeature f(layer->GetLayerDefn());
      f.SetField("name", Utf8(link.LNAME.str()).c_str());
      f.SetField("type", link.TYPE);
      // A type outside 1 to 6 keeps its number in "type" but gets an empty name, which also keeps
      // the lookup within the table.
      f.SetField("type_name", link.TYPE >= 1 && link.TYPE <= 6 ? kTypeNames[link.TYPE] : "");
      for (const LinkColumn& c : kLinkColumns)
        if (c.exportName) f.SetField(c.exportName, AsTyped(link.*c.value));
      for (int h = 1; h <= job_.RunsInUse(); ++h)
        for (const ActivityField& a : kActivityFields)
          if (a.exportName) f.SetField(RunAttribute(a, h).c_str(), AsTyped(float(ActivityValue(a, job_.RunSlot(h), l))));
      OGRLineString line;
      const Vertex a = frame_.ToCrs({AsTyped(link.XL1), AsTyped(link.YL1)});
      const Vertex b = frame_.ToCrs({AsTyped(link.XL2), AsTyped(link.YL2)});
      line.addPoint(a.x, a.y);
      line.addPoint(b.x, b.y);
      // SetGeometry copies the line, so a local one will do.
      f.SetGeometry(&line);
      if (layer->CreateFeature(&f) != OGRERR_NONE) return Fail("links", error);
    }
    return true;
  }

  bool Receptors(GDALDataset& ds, std::string* error) {
    OGRLayer* layer = CreateLayer(ds, srs_, format_, ReceptorLayerInfo());
    if (!layer) return Fail("receptors", error);
    AddField(*layer, "receptor_index", OFTInteger);
    AddField(*layer, "name", OFTString);
    for (const ReceptorColumn& c : kReceptorColumns)
      if (c.exportName) AddField(*layer, c.exportName, OFTReal);
    for (const ValueColumn& c : values_.columns) AddField(*layer, c.name.c_str(), OFTReal);
    // Counts receptors in use, from 0, and so runs behind the slot number. With slots 1 and 3 in
    // use, slot 3 has k = 1: it is written as receptor_index 2 and takes the second value of each
    // column. It must advance only for receptors in use, or values land on the wrong ones.
    std::size_t k = 0;
    for (int r = 1; r <= job_.ReceptorSlots(); ++r) {
      const ReceptorRecord& rec = job_.Receptor(r);
      if (!rec.InUse) continue;
      OGRFeature f(layer->GetLayerDefn());
      f.SetField("receptor_index", static_cast<int>(k + 1));  // the deck numbers the receptors in use
      f.SetField("name", Utf8(rec.RNAME.str()).c_str());
      for (const ReceptorColumn& c : kReceptorColumns)
        if (c.exportName) f.SetField(c.exportName, AsTyped(rec.*c.value));
      for (const ValueColumn& c : values_.columns) {
        // A NaN, or a column too short to reach this receptor, becomes a null field rather than a
        // number.
        if (k < c.values.size() && !std::isnan(c.values[k])) f.SetField(c.name.c_str(), c.values[k]);
        else f.SetFieldNull(f.GetFieldIndex(c.name.c_str()));
      }
      const Vertex p = frame_.ToCrs({AsTyped(rec.XR), AsTyped(rec.YR)});
      OGRPoint point(p.x, p.y);
      f.SetGeometry(&point);
      if (layer->CreateFeature(&f) != OGRERR_NONE) return Fail("receptors", error);
      ++k;
    }
    return true;
  }

 private:
  LayerInfo ReceptorLayerInfo() const {
    LayerInfo info{"receptors", wkbPoint, "The job's receptors", {}};
    // Without value columns the layer has no unit or pollutant to name, so the description stays
    // plain and the metadata empty.
    if (values_.columns.empty()) return info;
    info.description += ", with " + values_.pollutant + " in " + values_.unit;
    info.metadata = {{"unit", values_.unit}, {"pollutant", values_.pollutant}};
    for (const ValueColumn& c : values_.columns) info.metadata.emplace_back("about_" + c.name, c.title);
    return info;
  }
  static bool Fail(const std::string& what, std::string* error) {
    *error = "the " + what + " layer cannot be written (" + QuietGdal::LastError("GDAL refused it") + ")";
    return false;
  }

  const JobModel& job_;
  JobFrame frame_;
  const ReceptorValues& values_;
  ExportFormat format_;
  OGRSpatialReference srs_;
};

}  // namespace

// Gives the double nearest to the float's shortest decimal form. 0.1f becomes the text "0.1" and
// then 0.1, where a plain cast would show 0.10000000149 in the exported table.
double AsTyped(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

// The order matters: ExportJob writes links to the first path and receptors to the second. For
// GeoJSON, "/a/job.geojson" gives "/a/job_links.geojson" and "/a/job_receptors.geojson".
std::vector<std::string> ExportPaths(const std::string& path, ExportFormat format) {
  if (format == ExportFormat::GeoPackage) return {path};
  const std::string base = BaseOf(path);
  return {base + "_links.geojson", base + "_receptors.geojson"};
}

ExportResult ExportJob(const JobModel& job, const GeoReference& ref, const ReceptorValues& values,
                       const std::string& path, ExportFormat format) {
  QuietGdal quiet;
  ExportResult result;
  const std::string file = FileNameOf(path);
  if (!ref.Valid()) {
    result.error = file + ": the job has no coordinate system to export in";
    return result;
  }
  // Checked before any file is made, so the user gets the column count and a way out instead of a
  // database error.
  if (format == ExportFormat::GeoPackage && LinkLayerColumns(job) > kGeoPackageColumns) {
    result.error = file + ": the links layer would need " + std::to_string(LinkLayerColumns(job)) +
                   " columns (two for each of the job's " + std::to_string(job.RunsInUse()) +
                   " runs), more than the " + std::to_string(kGeoPackageColumns) +
                   " a GeoPackage table holds; GeoJSON holds them";
    return result;
  }
  Writer writer(job, ref, values, format);
  const auto paths = ExportPaths(path, format);
  bool ok;
  if (format == ExportFormat::GeoPackage) {
    // Both layers share one dataset, so a failure in the receptors discards the links as well.
    ok = WriteVectorFile("GPKG", paths[0],
                   [&](GDALDataset& ds, std::string* e) {
                     return writer.Links(ds, e) && writer.Receptors(ds, e);
                   },
                   &result.error);
    if (ok) result.files.push_back(paths[0]);
  } else {
    ok = WriteVectorFile("GeoJSON", paths[0],
                   [&](GDALDataset& ds, std::string* e) { return writer.Links(ds, e); },
                   &result.error);
    if (ok) result.files.push_back(paths[0]);
    // Tried only once the links file is in place. If it fails, the links file stays on disk and
    // stays listed in the result.
    ok = ok && WriteVectorFile("GeoJSON", paths[1],
                         [&](GDALDataset& ds, std::string* e) { return writer.Receptors(ds, e); },
                         &result.error);
    if (ok) result.files.push_back(paths[1]);
  }
  // The number of finished files is also the index of the one that failed: none finished points to
  // paths[0], links finished points to paths[1].
  if (!ok) result.error = FileNameOf(paths[result.files.size()]) + ": " + result.error;
  return result;
}

}  // namespace zph::gis
