// Links and receptors added to a job by an import or a layout. They go into
// the free slots in slot order, so the slots in use stay the first ones; the
// counts follow and the job is marked changed. Callers check the room first:
// adding more than the free slots is a programming error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/job/job_model.h"

namespace zph::gis {

struct NewReceptor {
  std::string name;  // Latin-1, cut to the field; "" keeps the slot's own name
  double x = 0, y = 0, z = 0;  // job units
};

struct NewLink {
  std::string name;  // Latin-1, cut to the field; "" keeps the slot's own name
  int type = 1;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, height = 0, width = 0;  // job units
  // veh/h and g/mi, in every run; none: the link's activity is left for the
  // user to type (the cells stay empty).
  std::optional<double> traffic, emission;
};

int FreeReceptorSlots(const JobModel& job);
int FreeLinkSlots(const JobModel& job);
// What a refusal for want of room adds in a classic job: how many a large
// job holds ("receptors" or "links"), in parentheses after `remark` when
// there is one; in a large job the remark alone.
std::string LargeJobRoom(const JobModel& job, const std::string& what, const std::string& remark = "");

void AddReceptors(JobModel& job, const std::vector<NewReceptor>& receptors);
void AddLinks(JobModel& job, const std::vector<NewLink>& links);

// UTF-8 text (as GDAL gives it) as the job's Latin-1 bytes; characters
// outside Latin-1 become '?'.
std::string Latin1Of(const std::string& utf8);

// `base` cut so that `suffix` fits in `width` characters, then `suffix`.
std::string NameWithSuffix(const std::string& base, const std::string& suffix, std::size_t width);

// A name a slot had to cut: as the file gave it, and as the slot holds it.
struct CutName {
  std::string from, to;
};

// `name` (Latin-1), numbered with `suffix` when not empty, as a slot of
// `width` characters holds it (NameWithSuffix); when the slot cannot hold
// it whole, the pair goes into `cut`.
std::string FittedName(const std::string& name, const std::string& suffix, std::size_t width,
                       std::vector<CutName>* cut);

// "2 names are longer than 12 characters and are cut: "High Street North"
// becomes "High Street " ...", the first three named; empty for none.
std::string CutNamesText(const std::vector<CutName>& cut, std::size_t width);

// The text without blanks or tabs around it.
std::string TrimmedText(const std::string& s);

// Rounded as the report prints whole numbers: halves away from zero.
double RoundedForReport(double v);

}  // namespace zph::gis
