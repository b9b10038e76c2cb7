// Start-up to the log-in window, each run a fresh process of the program's own
// start-up (bench/minimal/program_to_login) beside a process that shows a minimal
// Qt dialog (bench/minimal/minimal_dialog); with the peak memory of each process
// once its window is shown.

#include "bench/bench_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace {

void run(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    double peakMegabytes = 0;
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(program, arguments);
        while (!child.canReadLine() && child.waitForReadyRead(30000)) {
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const bool finished = child.waitForFinished(30000) && child.exitCode() == 0;
        const QByteArray shown = child.readLine();
        const QList<QByteArray> peak = child.readLine().trimmed().split(' ');
        if (!finished || shown != "shown\n" || peak.size() != 2 || peak.first() != "peak") {
            state.SkipWithError("the child failed");
            return;
        }
        peakMegabytes += peak.last().toDouble() / 1024;
    }
    state.counters["peak_MB"] = benchmark::Counter(peakMegabytes, benchmark::Counter::kAvgIterations);
}

QString child(const char* name) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name); }

void BM_StartUpMinimalDialog(benchmark::State& state) { run(state, child("minimal_dialog"), {}); }

void BM_StartUpToLogIn(benchmark::State& state)
{
    const bench::Home& home = bench::Home::ofSize(500);
    run(state, child("program_to_login"), {home.path()});
}

void settle(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
    bench::spread(b);
}

BENCHMARK(BM_StartUpMinimalDialog)->Apply(settle);
BENCHMARK(BM_StartUpToLogIn)->Apply(settle);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
