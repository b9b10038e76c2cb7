// Start-up to the log-in window, each run a fresh process, beside a process
// that shows a minimal Qt dialog (bench/minimal_dialog); with the peak memory
// of each process once its window is shown.

#include "app/application.h"
#include "app/registry.h"
#include "app/splash.h"
#include "app/startup.h"
#include "bench/bench_home.h"
#include "bench/peak_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

const char* const kChildFlag = "--start-up-child";

// Both children tell when their first window has been shown and painted; the
// time to close down after it is not start-up.
void finishWhenShown(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
    window->repaint();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
}

int startUpChild(int argc, char** argv)
{
    ProgramApplication app(argc, argv);
    const auto program = startProgram(app, QString::fromLocal8Bit(argv[2]), [] { return bench::kKey; });
    if (!program || !registry::firstWindow())
        return 1;
    finishWhenShown(registry::firstWindow());
    bench::tellPeakMemory();
    FreeSplash();
    return 0;
}

QString self;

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

void BM_StartUpMinimalDialog(benchmark::State& state)
{
    run(state, QCoreApplication::applicationDirPath() + QStringLiteral("/minimal_dialog"), {});
}

void BM_StartUpToLogIn(benchmark::State& state)
{
    const bench::Home& home = bench::Home::ofSize(500);
    run(state, self, {QLatin1String(kChildFlag), home.path()});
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
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return startUpChild(argc, argv);
    QCoreApplication app(argc, argv);
    self = QCoreApplication::applicationFilePath();
    return bench::runBenchmarks(argc, argv);
}
