// The fee rules of one resident in a large home.

#include "bench/bench_home.h"
#include "fees/feeinputs.h"
#include "fees/pendingfees.h"

#include <QCoreApplication>

namespace {

using bench::contractOf;

// Times computing one resident's fees against rebuilding that resident's pending lines. Both share
// one home of 500, built before the timed loops.
db::Connection& homeFor() { return bench::Home::ofSize(500).connection; }

void BM_ComputeFeesDueOneResident(benchmark::State& state)
{
    db::Connection& c = homeFor();
    // Resident 250 has contract 010251 and is stored as 入住, matching the state passed; 250 divides
    // by 5, so payment reaches only 2012-01-01 and fees are due.
    for (auto _ : state)
        benchmark::DoNotOptimize(fees::ComputeFeesDue(c, contractOf(250), QStringLiteral("入住")));
}

void BM_RebuildPendingFeeLinesOneResident(benchmark::State& state)
{
    db::Connection& c = homeFor();
    for (auto _ : state)
        benchmark::DoNotOptimize(fees::RebuildPendingFeeLines(c, contractOf(250), QStringLiteral("入住")));
}

BENCHMARK(BM_ComputeFeesDueOneResident)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);
BENCHMARK(BM_RebuildPendingFeeLinesOneResident)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
