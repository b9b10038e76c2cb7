// Start-up as the program begins it, on the database file and key given as the
// arguments, with one more thread that uses a Qt object before the application
// object is made and still runs when it is. Prints each warning Qt gave meanwhile.
#include "app/startup.h"

#include <QApplication>
#include <QObject>
#include <QStringList>
#include <cstdio>
#include <future>
#include <thread>

namespace {

QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    qInstallMessageHandler(keepWarning);
    const QByteArray key(argv[2]);
    OpeningStarted opening = startOpening(QString::fromLocal8Bit(argv[1]), [key] { return key; });
    std::promise<void> used;
    std::promise<void> released;
    std::thread early([&] {
        QObject object;
        used.set_value();
        released.get_future().wait();
    });
    used.get_future().wait();
    {
        QApplication app(argc, argv);
        released.set_value();
        early.join();
        for (const QString& text : warnings)
            std::printf("%s\n", qPrintable(text));
        // As in the program, fontconfig's set-up ends before the application object:
        // its end destroys fontconfig's configuration.
        opening.fontConfiguration.wait();
    }
    return 0;
}
