// Where each value of the job sits in the grids.
//
//  Link Geometry (grdL), one row per link: name, type, the two ends, height,
//    mixing zone width, the canyon/bluff mixing widths, then the intersection
//    geometry (stop line distance, deceleration and acceleration times,
//    approach speed), which only intersection links use.
//  Link Activity (grdA), one row per link, for each run eight columns: traffic
//    volume and emission factor, then the run's signal and queue values of an
//    intersection link (NCYC, NDLA, VPHO, EFI, IDT1, IDT2).
//  Run Conditions (grdM), one column per run: the meteorology rows, the
//    ambient concentration or, for nitrogen dioxide, the four chemistry rows,
//    then the run's type code, its name and the group it belongs to.
#pragma once

namespace zph {

namespace link_col {
inline constexpr int kName = 1, kType = 2, kX1 = 3, kY1 = 4, kX2 = 5, kY2 = 6, kHeight = 7,
                     kWidth = 8, kMixLeft = 9, kMixRight = 10, kStopLine = 11, kDecel = 12,
                     kAccel = 13, kSpeed = 14;
inline constexpr int kCount = 15;  // with the row-number column
}  // namespace link_col

namespace activity {
inline constexpr int kTraffic = 0, kEmission = 1, kNCYC = 2, kNDLA = 3, kVPHO = 4, kEFI = 5,
                     kIDT1 = 6, kIDT2 = 7;
inline constexpr int kFieldsPerRun = 8;
inline constexpr int kFirstRunCol = 2;
// Column of `field` of run h (1-based).
constexpr int Col(int h, int field) { return kFirstRunCol + (h - 1) * kFieldsPerRun + field; }
constexpr int RunOfCol(int c) { return (c - kFirstRunCol) / kFieldsPerRun + 1; }
constexpr int FieldOfCol(int c) { return (c - kFirstRunCol) % kFieldsPerRun; }
constexpr bool IsIntersectionField(int field) { return field >= kNCYC; }
}  // namespace activity

namespace run_row {
inline constexpr int kU = 1, kBRG = 2, kSIGTH = 3, kCLAS = 4, kMIXH = 5, kTEMP = 6, kAMB = 7,
                     kO3 = 8, kNO = 9, kNO2 = 10, kKR = 11, kCode = 12, kName = 13, kGroup = 14;
inline constexpr int kCount = 15;  // with the header row
}  // namespace run_row

}  // namespace zph
