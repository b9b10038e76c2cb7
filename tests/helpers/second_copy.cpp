// A second process on a test's database, as another copy of the program or
// another program would be. It prints "ready" once it holds what it was asked
// to hold and ends when its standard input closes (end-opening then returns
// from main, as a program ends; the others end at once).
//   second_copy session <database>         holds the program's session lock
//   second_copy write <database> <key>     keeps committing transactions that each
//                                          add ten rows to [a] and ten to [b]
//   second_copy end-opening <database> <key>
//                                          starts opening the file ahead, as start-up
//                                          does, and ends without taking it
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/system/fileops.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

void readUntilInputCloses()
{
    char c;
    while (::read(0, &c, 1) > 0) {
    }
}

void endWithInput()
{
    std::thread([] {
        readUntilInputCloses();
        std::_Exit(0);
    }).detach();
}

void ready()
{
    std::puts("ready");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    if (args.at(1) == QLatin1String("end-opening") && args.size() == 4) {
        db::Connection::openAhead(args.at(2), args.at(3).toUtf8());
        ready();
        readUntilInputCloses();
        return 0;
    }
    endWithInput();
    if (args.at(1) == QLatin1String("session")) {
        const auto lock = sys::SessionLock::acquire(args.at(2));
        if (!lock)
            return 1;
        ready();
        for (;;)
            ::pause();
    }
    if (args.at(1) == QLatin1String("write") && args.size() == 4) {
        db::Connection connection;
        connection.open(args.at(2), args.at(3).toUtf8());
        const QString filler(2000, QLatin1Char('x'));
        for (int i = 0;; ++i) {
            try {
                db::Transaction transaction(connection);
                for (int row = 0; row < 10; ++row) {
                    connection.execute(QStringLiteral("insert into [a] ([v]) values (:v)"), {{QStringLiteral("v"), filler}});
                    connection.execute(QStringLiteral("insert into [b] ([v]) values (:v)"), {{QStringLiteral("v"), filler}});
                }
                transaction.commit();
            } catch (const db::DbError&) {
                continue; // a lock that outlasted the wait: try again
            }
            if (i == 0)
                ready();
        }
    }
    return 2;
}
