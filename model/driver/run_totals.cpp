/*
 * Turns a computed run into totals or group sums, as its run type asks. C is converted in place,
 * so a second call for the same run would apply FPPM twice.
 */
#include "model/driver/run_totals.h"

namespace kestrel {
namespace {

float LinkSum(const Job& job, const Results& results, int i) {
  float sum = 0;
  for (int j = 0; j < job.NLINK; ++j) sum += results.C[i][j];
  return sum;
}

}  // namespace

void TotalRun(const Job& job, const Run& run, Results& results) {
  const int RTYP = run.RTYP;
  if (RTYP == 3) return;
  if (RTYP == 4) {
    // The search's values are added as they stand, without FPPM or AMB.
    for (int i = 0; i < job.NRECP; ++i) results.groupSum[i] += results.worst[i].conc;
    return;
  }
  // Conversion comes before the sums because AMB is added without FPPM.
  for (int i = 0; i < job.NRECP; ++i)
    for (int j = 0; j < job.NLINK; ++j) results.C[i][j] = results.C[i][j] * run.FPPM;
  for (int i = 0; i < job.NRECP; ++i) {
    if (RTYP == 2)
      results.groupSum[i] = results.groupSum[i] + LinkSum(job, results, i) + run.AMB;
    else
      results.total[i] = LinkSum(job, results, i) + run.AMB;
  }
}

}  // namespace kestrel
