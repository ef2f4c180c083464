// Where a job lies on the earth, as the NAME.prj beside its deck says: the
// job's plan coordinates are lengths in its own unit from an origin, and the
// origin is a point of a projected coordinate system (CRS). The sidecar
// holds the CRS as well-known text (WKT2, or the older WKT1 form GIS tools
// keep beside their data) and the origin as the CRS's remark
// REMARK["ZPH origin X=<x> Y=<y>"] in CRS units; without the remark the
// origin is (0, 0).
//
// The results files then carry it: JSON the members "crs" (its name and
// WKT) and "origin" (x, y and the CRS units per job length unit), CSV the
// columns x_world and y_world after z. A world coordinate is
// origin + value * units per length unit, the value and the factor taken
// as the shortest decimals of their 32-bit floats (as the deck gives them),
// in double precision, written as the shortest text that reads back to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel::results {

struct Placement {
  std::string wkt;   // as the file holds it, without its line ends
  std::string name;  // the CRS's own name, "WGS 84 / UTM zone 32N"
  double originX = 0, originY = 0;  // CRS coordinates of the job's (0, 0)
  double metresPerUnit = 1;         // of the CRS's axes
};

// Reads a sidecar's text. nullopt with `error` saying why when the text is
// not WKT, not a projected CRS, or names no unit of length.
std::optional<Placement> ParsePlacement(std::string_view text, std::string* error);

// The job's frame in the CRS, once the deck's SCALE (metres per length unit) is known.
struct WorldFrame {
  double originX = 0, originY = 0;
  double perLengthUnit = 1;  // CRS units per job length unit
};
WorldFrame FrameOf(const Placement& placement, float SCALE);

// origin + value * factor for a value written as results text ("10.5"); ""
// for a value without a number ("").
std::string WorldText(double origin, double perLengthUnit, std::string_view valueText);

// The members `"crs":{...},"origin":{...}` as JSON text.
std::string PlacementMembers(const Placement& placement, const WorldFrame& frame);

// The shortest decimal text that reads back to `value` ("611000.5"), and
// back: false unless all of `text` is a number.
std::string DoubleText(double value);
bool ReadDouble(std::string_view text, double* value);

}  // namespace kestrel::results
