// The program's own start-up, as app/main.cpp runs it, on the database file
// named on the command line, up to its log-in window shown and painted. It
// links what the program links, nothing of the benchmark library.

#include "app/application.h"
#include "app/registry.h"
#include "app/splash.h"
#include "app/startup.h"
#include "bench/bench_key.h"
#include "bench/child_report.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    OpeningStarted opening = startOpening(QString::fromLocal8Bit(argv[1]), [] { return bench::kKey; });
    ProgramApplication app(argc, argv);
    const auto program = startProgram(app, std::move(opening));
    if (!program || !registry::firstWindow())
        return 1;
    bench::tellShown(registry::firstWindow());
    FreeSplash();
    return 0;
}
