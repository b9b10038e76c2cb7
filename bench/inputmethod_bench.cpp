// A focus change into a field with an input-method name and out again (the switch to
// Fcitx 5's pinyin and back, through its controller), beside the same two focus changes
// between fields without one. On a desktop of its own: a session bus, an X display and
// Fcitx 5, as the input-method tests have; a real window with Qt's Fcitx 5 front end.

#include "bench/bench_home.h"
#include "platform/widgets/input_focus.h"
#include "tests/inputdaemons/desktop_session.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString currentFcitx5Method()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                       QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("CurrentInputMethod")));
    return reply.arguments().value(0).toString();
}

class Fields {
public:
    Fields()
    {
        named = new QLineEdit(&window);
        plain = new QLineEdit(&window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(named);
        layout->addWidget(plain);
        layout->addWidget(other);
        ui::setInputMethodName(named, QStringLiteral("pinyin"));
        plain->setFocus();
        window.show();
        window.activateWindow();
        // Measured only once the daemon switches for this window.
        ready = waitUntil([&] { return QApplication::activeWindow() == &window; })
                && (focus(named), waitUntil([] { return currentFcitx5Method() == QLatin1String("pinyin"); }))
                && (focus(plain), waitUntil([] { return currentFcitx5Method() == QLatin1String("keyboard-us"); }));
    }

    // Moves the focus and lets the queued work of the change run.
    static void focus(QLineEdit* edit)
    {
        edit->setFocus();
        QCoreApplication::processEvents();
    }

    QWidget window;
    QLineEdit* named;
    QLineEdit* plain;
    QLineEdit* other;
    bool ready = false;
};

Fields& fields() { return bench::once<Fields>(); }

void BM_FocusIntoANamedFieldAndOut(benchmark::State& state)
{
    Fields& f = fields();
    if (!f.ready) {
        state.SkipWithError("Fcitx 5 does not switch for the window");
        return;
    }
    for (auto _ : state) {
        Fields::focus(f.named);
        Fields::focus(f.plain);
    }
}

// Baseline: the same two focus changes between fields without a name.
void BM_BaselineFocusBetweenPlainFields(benchmark::State& state)
{
    Fields& f = fields();
    for (auto _ : state) {
        Fields::focus(f.other);
        Fields::focus(f.plain);
    }
}

BENCHMARK(BM_FocusIntoANamedFieldAndOut)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);
BENCHMARK(BM_BaselineFocusBetweenPlainFields)->Unit(benchmark::kMicrosecond)->Apply(bench::spread);

} // namespace

int main(int argc, char** argv)
{
    // The desktop comes first: the application takes its display, bus and front end.
    auto session = std::make_unique<DesktopSession>();
    if (!session->startBus() || !session->startDisplay()
        || !session->startFcitx5({QStringLiteral("keyboard-us"), QStringLiteral("pinyin")})) {
        std::fprintf(stderr, "No desktop for the bench: %s\n", qPrintable(session->failure()));
        return 1;
    }
    const QProcessEnvironment environment = session->environment();
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_IM_MODULE", "XMODIFIERS", "XDG_RUNTIME_DIR"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        result = bench::runBenchmarks(argc, argv);
    }
    return result;
}
